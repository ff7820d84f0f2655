/*
 * Checks the geometry a frame's UI turns into, by reading the batch's commands, vertices and
 * indices rather than pixels. Widgets are set up first, then Step runs, then BuildFrame fills the
 * batch for a 540 x 960 screen, where one canvas unit is half a pixel. The glyph atlas tests stand
 * apart from the scene and work on a font file directly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/image/sprite.h"
#include "engine/render/render_system.h"
#include "engine/render/text/glyph_atlas.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "tests/support/ui_fixture.h"

namespace {

using RenderSystemUi = testing_support::UiTest;

// Draws a red square from code, over the canvases.
class SquareLayer : public engine::UiLayer {
 public:
  // A plain rectangle has no texture of its own, so its command is of kind White and can be told
  // from the bar's.
  void AppendUi(engine::UiBatch& batch) override { batch.AddRect({{0, 0}, {10, 10}}, {1, 0, 0, 1}); }
};

TEST_F(RenderSystemUi, CanvasWidgetsThenLayersThenLabels) {
  auto sprite = engine::MakeSprite("bar", engine::Image(8, 8, {255, 255, 255, 255}));
  auto* image = Box("bar", {0, 0}, {540, 100})->gameObject()->AddComponent<engine::UiImage>();
  image->SetSprite(sprite);
  image->SetFillAmount(0.5f);
  auto* label = Box("label", {0, 200}, {540, 100})->gameObject()->AddComponent<engine::Text>();
  label->SetText("Hi");

  engine::RenderSystem render;
  SquareLayer layer;
  // The render system is given a pointer to a local object. The layer is declared after it and so
  // is destroyed first, which is why it is removed again at the end of the test.
  render.AddUiLayer(&layer);
  Step();
  render.BuildFrame(540, 960);

  const auto& commands = render.ui().commands();
  // Counts the bar and the square; whether the text adds a command is left open.
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands[0].kind, engine::UiTextureKind::Image);
  EXPECT_EQ(commands[0].texture, sprite->texture);
  // Half a bar of 540 canvas units on a half-size screen: 135 pixels wide.
  float right = 0.0f;
  // Goes through the first command's own index range, so the label and the square cannot affect
  // the right edge.
  for (uint32_t i = 0; i < commands[0].indexCount; ++i) {
    right = std::max(right, render.ui().vertices()[render.ui().indices()[commands[0].firstIndex + i]].position.x);
  }
  EXPECT_FLOAT_EQ(right, 135.0f);
  EXPECT_EQ(commands.back().kind, engine::UiTextureKind::White);  // the layer's square, on top
  render.RemoveUiLayer(&layer);
}

TEST_F(RenderSystemUi, TurnedWidgetsDrawTurnedAboutTheirPivot) {
  // A 200 x 100 box (100 x 50 pixels) centred at canvas (300, 300), pixel (150, 150).
  auto* flat = Box("flat", {200, 250}, {200, 100});
  flat->gameObject()->AddComponent<engine::UiImage>();
  // The pivot is the point the box turns about and the point the anchored position places, so with
  // (0.5, 0.5) both refer to the centre.
  flat->SetPivot({0.5f, 0.5f});
  flat->SetAnchoredPosition({300, 300});
  auto* spun = Box("spun", {200, 250}, {200, 100});
  spun->gameObject()->AddComponent<engine::UiImage>();
  spun->SetPivot({0.5f, 0.5f});
  spun->SetAnchoredPosition({300, 600});
  spun->transform()->SetLocalEulerAngles({0, 0, 90});   // a quarter turn on the screen
  auto* edge = Box("edge", {200, 250}, {200, 100});
  edge->gameObject()->AddComponent<engine::UiImage>();
  edge->SetPivot({0.5f, 0.5f});
  edge->SetAnchoredPosition({300, 900});
  edge->transform()->SetLocalEulerAngles({0, 60, 0});  // a coin turned away: half as wide

  engine::RenderSystem render;
  Step();
  render.BuildFrame(540, 960);
  const auto& v = render.ui().vertices();
  ASSERT_GE(v.size(), 12u);
  // Each plain image gives four vertices, in the order the boxes were made: flat from 0, spun from
  // 4, edge from 8. Another widget made before them would shift these offsets.
  auto bounds = [&](size_t first) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (size_t i = first; i < first + 4; ++i) {
      lo = glm::min(lo, v[i].position);
      hi = glm::max(hi, v[i].position);
    }
    return std::pair{lo, hi};
  };
  auto [flatLo, flatHi] = bounds(0);
  EXPECT_NEAR(flatHi.x - flatLo.x, 100.0f, 1e-3f);
  EXPECT_NEAR(flatHi.y - flatLo.y, 50.0f, 1e-3f);
  auto [spunLo, spunHi] = bounds(4);
  EXPECT_NEAR(spunHi.x - spunLo.x, 50.0f, 1e-3f);  // width and height change places
  EXPECT_NEAR(spunHi.y - spunLo.y, 100.0f, 1e-3f);
  EXPECT_NEAR((spunLo.x + spunHi.x) * 0.5f, 150.0f, 1e-3f);  // about its centre
  // Canvas y 600 is pixel 300; turning must not move the centre.
  EXPECT_NEAR((spunLo.y + spunHi.y) * 0.5f, 300.0f, 1e-3f);
  auto [edgeLo, edgeHi] = bounds(8);
  // 100 pixels times cos 60 degrees is 50, while a turn about the vertical axis leaves the height
  // at 50.
  EXPECT_NEAR(edgeHi.x - edgeLo.x, 50.0f, 1e-3f);
  EXPECT_NEAR(edgeHi.y - edgeLo.y, 50.0f, 1e-3f);
  EXPECT_NEAR((edgeLo.x + edgeHi.x) * 0.5f, 150.0f, 1e-3f);
}

TEST(GlyphAtlas, RendersTextWithTheSystemFont) {
  std::string path = engine::GlyphAtlas::FontPath();
  // The font belongs to the machine, so its absence skips the test instead of failing it.
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no font at " << path;
  std::string error;
  auto atlas = engine::GlyphAtlas::Open(path, 32, &error);
  ASSERT_NE(atlas, nullptr) << error;
  // Codes 32 to 126 make 95.
  EXPECT_EQ(atlas->glyphCount(), 95u);  // printable ASCII at once
  const engine::Glyph* w = atlas->GetGlyph(U'W');
  const engine::Glyph* i = atlas->GetGlyph(U'i');
  ASSERT_TRUE(w && i);
  EXPECT_GT(w->advance, i->advance);
  EXPECT_GT(w->uvMax.x, w->uvMin.x);
  uint32_t version = atlas->version();
  EXPECT_NE(atlas->GetGlyph(U'\u00E9'), nullptr);  // added on first use
  // The version rises when a glyph is added, which lets a holder of the atlas notice that it
  // changed.
  EXPECT_GT(atlas->version(), version);
  EXPECT_EQ(atlas->GetGlyph(U'\U0010FFFD'), nullptr);  // private use: in no font
  EXPECT_GT(atlas->lineSkip(), atlas->ascent());
}

// Failure to open is reported by a null result, with the path in the error text.
TEST(GlyphAtlas, AMissingFontNamesTheFile) {
  std::string error;
  EXPECT_EQ(engine::GlyphAtlas::Open("/no/such/font.ttf", 32, &error), nullptr);
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
}

}  // namespace
