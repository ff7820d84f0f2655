/*
 * Lays out a sample HUD by appending image quads and texts to a UI batch. Sizes and offsets derive
 * from the screen's width, so the layout keeps its proportions on wider or narrower screens, while
 * the upper items are measured down from the height because y grows upwards. A text is appended
 * after the picture it lies on. The numbers shown come from the layer's public fields, which a
 * scene may set before drawing.
 */
#include "app/showcase_hud.h"

#include <cstdio>

#include "app/showcase_assets.h"
#include "engine/input/screen.h"

namespace halvick::app {
namespace {

using engine::ScreenRect;
using engine::UiImageQuad;

// A rectangle by its centre and size.
ScreenRect Centred(glm::vec2 centre, glm::vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

}  // namespace

// Reads the screen size on every call, so a changed size takes effect the next time the layer is
// drawn.
void ShowcaseHud::AppendUi(engine::UiBatch& batch) {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float s = w / 1080.0f;  // the sprites are drawn for a 1080-pixel-wide screen
  const glm::vec4 white{1.0f};
  const glm::vec4 ink{0.18f, 0.16f, 0.29f, 1.0f};

  // Level row: the levels won, the current one and those ahead.
  const int first = level > 2 ? level - 2 : 1;
  // The row shows five levels, with the current one third once two come before it: level 7 gives
  // first = 5 and shows 5 to 9, while level 2 gives first = 1 and shows 1 to 5.
  for (int i = 0; i < 5; ++i) {
    int shown = first + i;
    int state = shown < level ? 1 : shown == level ? 2 : 0;  // by art::LevelIconState
    // Taking 2 from i centres the row: at 1080 wide the centres are at x = 240, 390, 540, 690 and
    // 840.
    glm::vec2 c{w * 0.5f + static_cast<float>(i - 2) * 150.0f * s, h - 110.0f * s};
    ScreenRect r = Centred(c, glm::vec2(96.0f * s * (state == 2 ? 1.25f : 1.0f)));
    batch.AddImage({r, white, assets_.levelIcons[static_cast<size_t>(state)]});
    // The same buffer is written again for the next number, so this relies on AddText taking what
    // it needs during the call.
    std::snprintf(text_, sizeof(text_), "%d", shown);
    batch.AddText(text_, r, 40.0f * s, state == 0 ? ink : white);
  }
  // Progress bar with its fill.
  ScreenRect bar = Centred({w * 0.5f, h - 220.0f * s}, {640.0f * s, 48.0f * s});
  UiImageQuad back{bar, white, assets_.progressBack};
  back.border = assets_.progressBorder;
  batch.AddImage(back);
  // Covers the same rectangle as the back; only fillAmount expresses the progress.
  UiImageQuad fill{bar, white, assets_.progressFill};
  fill.border = assets_.progressBorder;
  fill.fillAmount = progress;
  batch.AddImage(fill);

  // Coin counter, top left; settings, top right.
  ScreenRect coin = Centred({70.0f * s, h - 330.0f * s}, glm::vec2(80.0f * s));
  batch.AddImage({coin, white, assets_.coinIcon});
  std::snprintf(text_, sizeof(text_), "%d", coins);
  // Left-aligned in a box that starts 12 units past the icon, so a longer number grows away from
  // it.
  batch.AddText(text_, {{coin.max.x + 12.0f * s, coin.min.y}, {coin.max.x + 400.0f * s, coin.max.y}}, 52.0f * s,
                white, engine::UiTextAlign::MiddleLeft);
  batch.AddImage({Centred({w - 80.0f * s, h - 330.0f * s}, glm::vec2(96.0f * s)), white, assets_.gearIcon});

  // Power-up timer: a radial fill over a dim disc.
  ScreenRect timer = Centred({w - 80.0f * s, h - 470.0f * s}, glm::vec2(110.0f * s));
  batch.AddImage({timer, {0.0f, 0.0f, 0.0f, 0.35f}, assets_.circle});
  UiImageQuad ring{timer, {1.0f, 0.83f, 0.23f, 1.0f}, assets_.circle};
  ring.fill = engine::UiFillMethod::Radial;
  ring.fillAmount = powerUp;
  batch.AddImage(ring);
  batch.AddText("3s", timer, 40.0f * s, ink);

  // Title and stars.
  batch.AddText("Halvick", Centred({w * 0.5f, h - 330.0f * s}, {w * 0.5f, 110.0f * s}), 96.0f * s, white);
  for (int i = 0; i < 3; ++i) {
    glm::vec2 c{w * 0.5f + static_cast<float>(i - 1) * 80.0f * s, h - 420.0f * s};
    batch.AddImage({Centred(c, glm::vec2(64.0f * s)), white, i < 2 ? assets_.star : assets_.emptyStar});
  }

  // Play button, guide hand and shop.
  ScreenRect button = Centred({w * 0.5f, 260.0f * s}, {520.0f * s, 150.0f * s});
  UiImageQuad face{button, white, assets_.greenButton};
  face.border = assets_.buttonBorder;
  batch.AddImage(face);
  batch.AddText("TAP TO PLAY", button, 58.0f * s, white);
  // At 1080 wide the hand spans x 665 to 815 and y 75 to 225, overlapping the button's lower right
  // corner (x up to 800, y from 185), so it comes after the button in the batch.
  batch.AddImage({Centred({w * 0.5f + 200.0f * s, 150.0f * s}, glm::vec2(150.0f * s)), white, assets_.hand});
  batch.AddImage({Centred({90.0f * s, 110.0f * s}, glm::vec2(110.0f * s)), white, assets_.shopIcon});
}

}  // namespace halvick::app
