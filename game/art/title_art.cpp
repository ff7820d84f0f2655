/*
 * Paints a swaying tower of isometric cubes with a figure on top and a few sparkles around it.
 * MakeTitleStack sets one scale on the painter, and the helpers then draw in design units,
 * whatever the width of the image. There is no depth test: later shapes cover earlier ones, so the
 * shadow comes first, the cubes from the bottom up and the rider after them.
 */
#include "game/art/title_art.h"

#include <algorithm>
#include <array>

#include <glm/gtx/matrix_transform_2d.hpp>

#include "engine/image/image_painter.h"
#include "game/art/palette.h"

namespace halvick::art {
namespace {

using engine::Brush;
using engine::ImagePainter;
using namespace palette;

constexpr float kDesignWidth = 240.0f;  // shapes are laid out on a 240 x 360 design
constexpr float kCos30 = 0.8660254f;

// One isometric cube of edge `s` whose top face is centred on `top`.
void Cube(ImagePainter& p, glm::vec2 top, float s, glm::vec4 color) {
  // Half the width and half the height of the lid's diamond. For an edge of 52 they are 45 and 26,
  // so each slanted edge is again 52 long.
  const float w = s * kCos30;
  const float h = s * 0.5f;
  const glm::vec2 n = top + glm::vec2(0, -h), e = top + glm::vec2(w, 0), so = top + glm::vec2(0, h),
                  we = top + glm::vec2(-w, 0);
  const glm::vec2 down(0, s);
  const std::array<glm::vec2, 4> left = {we, so, so + down, we + down};
  const std::array<glm::vec2, 4> right = {so, e, e + down, so + down};
  const std::array<glm::vec2, 4> lid = {n, e, so, we};
  // The two sides get different shades and the lid a lighter gradient, which is what makes the
  // flat polygons read as a solid.
  p.FillPolygon(left, Shade(color, -0.18f));
  p.FillPolygon(right, Shade(color, -0.34f));
  p.FillPolygon(lid, Brush::Linear(n, Shade(color, 0.28f), so, Shade(color, 0.08f)));
  // A framed panel on each side face, as the cube skins have.
  const float k = 0.22f;
  // Moves each corner 22% of the way to the middle of the face, which leaves a panel of the same
  // slanted shape at 78% of its size.
  auto inset = [&](const std::array<glm::vec2, 4>& q, glm::vec4 c) {
    const glm::vec2 centre = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
    std::array<glm::vec2, 4> in;
    for (size_t i = 0; i < 4; ++i) in[i] = glm::mix(q[i], centre, k);
    p.FillPolygon(in, c);
  };
  inset(left, Shade(color, -0.08f));
  inset(right, Shade(color, -0.25f));
  // A glint on the lid's upper left edge, from its midpoint to 15% short of the back corner.
  p.FillCapsule(n + glm::vec2(-w * 0.5f, h * 0.5f), n + glm::vec2(-w * 0.15f, h * 0.15f), s * 0.04f,
                WithAlpha(kWhite, 0.6f));
}

// The rider: a blocky figure in a red cap, arms up, standing at `feet`.
void Rider(ImagePainter& p, glm::vec2 feet, float s) {
  const glm::vec4 skin = Hex(0xFFD2A6), shirt = kRed, trousers = kBlue, cap = Hex(0xE0323F);
  // All measures are multiples of s, with negative y going up from the feet. The cap tops out at 2
  // s, so s = 30 makes a figure 60 units tall.
  p.FillRoundedRect({feet.x - 0.28f * s, feet.y - 0.62f * s, 0.22f * s, 0.62f * s}, 0.06f * s, trousers);
  p.FillRoundedRect({feet.x + 0.06f * s, feet.y - 0.62f * s, 0.22f * s, 0.62f * s}, 0.06f * s, Shade(trousers, -0.15f));
  p.FillRoundedRect({feet.x - 0.34f * s, feet.y - 1.3f * s, 0.68f * s, 0.72f * s}, 0.1f * s, shirt);
  p.FillCapsule(feet + glm::vec2(-0.34f, -1.2f) * s, feet + glm::vec2(-0.7f, -1.75f) * s, 0.1f * s, shirt);
  p.FillCapsule(feet + glm::vec2(0.34f, -1.2f) * s, feet + glm::vec2(0.7f, -1.75f) * s, 0.1f * s, Shade(shirt, -0.1f));
  p.FillCircle(feet + glm::vec2(-0.72f, -1.8f) * s, 0.11f * s, skin);
  p.FillCircle(feet + glm::vec2(0.72f, -1.8f) * s, 0.11f * s, skin);
  // Drawn after the shirt and reaching down to 1.28 s, just below the shirt's top at 1.3 s, so no
  // gap shows at the neck.
  p.FillRoundedRect({feet.x - 0.3f * s, feet.y - 1.86f * s, 0.6f * s, 0.58f * s}, 0.12f * s, skin);
  p.FillRoundedRect({feet.x - 0.34f * s, feet.y - 2.0f * s, 0.68f * s, 0.24f * s}, 0.1f * s, cap);
  // The brim runs from -0.06 s to 0.4 s, past the cap on the right only, so the rider looks to
  // that side.
  p.FillRoundedRect({feet.x - 0.06f * s, feet.y - 1.82f * s, 0.46f * s, 0.08f * s}, 0.04f * s, Shade(cap, -0.2f));
  p.FillCircle(feet + glm::vec2(-0.1f, -1.58f) * s, 0.045f * s, kInk);
  p.FillCircle(feet + glm::vec2(0.12f, -1.58f) * s, 0.045f * s, kInk);
}

// Four-pointed star whose notches sit close to the centre: for r = 10 they are at 2.2 along both
// axes, about 3.1 away, which keeps the rays thin.
void Sparkle(ImagePainter& p, glm::vec2 at, float r) {
  const glm::vec4 c = WithAlpha(kWhite, 0.95f);
  const std::array<glm::vec2, 8> star = {at + glm::vec2(0, -r),       at + glm::vec2(r * 0.22f, -r * 0.22f),
                                         at + glm::vec2(r, 0),        at + glm::vec2(r * 0.22f, r * 0.22f),
                                         at + glm::vec2(0, r),        at + glm::vec2(-r * 0.22f, r * 0.22f),
                                         at + glm::vec2(-r, 0),       at + glm::vec2(-r * 0.22f, -r * 0.22f)};
  p.FillPolygon(star, c);
}

}  // namespace

engine::Image MakeTitleStack(int width) {
  width = std::max(width, 48);
  // Integer arithmetic rounds the height down: 480 wide gives 720 high, 481 gives 721. The minimum
  // width above keeps tiny or negative requests from making an unusable image.
  engine::Image image(width, width * 3 / 2);
  ImagePainter p(image);
  const float scale = static_cast<float>(width) / kDesignWidth;
  p.SetTransform(glm::scale(glm::mat3(1.0f), glm::vec2(scale)));

  constexpr float kEdge = 52.0f;
  const glm::vec2 base(120.0f, 300.0f);  // the top face of the bottom cube
  p.FillEllipse(base + glm::vec2(0, kEdge + 8), {kEdge * 1.15f, kEdge * 0.32f}, kShadow);
  constexpr std::array<glm::vec4, 5> kColors = {kBlue, kGreen, kYellow, kOrange, kPink};
  const std::array<float, 5> sway = {0.0f, -3.0f, 2.0f, -2.0f, 3.0f};
  for (size_t i = 0; i < kColors.size(); ++i) {
    // Each cube is one edge higher than the last, so its lower end stands on the lid beneath and
    // covers most of it. The lids are centred at y = 300, 248, 196, 144 and 92.
    Cube(p, base + glm::vec2(sway[i], -kEdge * static_cast<float>(i)), kEdge, kColors[i]);
  }
  // Repeats the position of the last cube's lid, (123, 92), so the rider follows when the sway or
  // the number of cubes changes.
  const glm::vec2 top = base + glm::vec2(sway.back(), -kEdge * static_cast<float>(kColors.size() - 1));
  // Four units down from the lid's centre puts the feet slightly towards the viewer.
  Rider(p, top + glm::vec2(0, 4), 30.0f);
  Sparkle(p, {40, 70}, 10);
  Sparkle(p, {205, 120}, 8);
  Sparkle(p, {30, 230}, 6);
  Sparkle(p, {212, 262}, 9);
  return image;
}

}  // namespace halvick::art
