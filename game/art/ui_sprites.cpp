/*
 * Paints the interface pictures, such as buttons, bars, stars and icons, from a few flat shapes
 * and gradients. Most icons go through Canvas, which scales a fixed design square to the requested
 * size; the UiSprite makers draw in plain pixels on images of fixed size. Depth comes from
 * layering: a shadow or darker copy first, the face over it with a small offset, then highlights.
 * The order of the fill calls is therefore part of each design.
 */
#include "game/art/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/matrix_transform_2d.hpp>
#include <vector>

#include "engine/image/image_painter.h"
#include "game/art/palette.h"
#include "game/art/shapes.h"

namespace halvick::art {
namespace {

using engine::Brush;
using engine::ImagePainter;
using engine::RectF;
using namespace palette;

// Icons are designed on a 64-unit square and scaled to the asked size.
struct Canvas {
  // Must stay declared before the painter: members are initialised in this order, and the painter
  // is constructed on the image.
  engine::Image image;
  ImagePainter painter;
  // Sizes below 8 are raised to 8. A size of 128 on the default 64-unit design gives a scale of 2,
  // so makers can write design coordinates throughout.
  explicit Canvas(int size, float design = 64.0f) : image(std::max(size, 8), std::max(size, 8)), painter(image) {
    const float s = static_cast<float>(image.Width()) / design;
    painter.SetTransform(glm::scale(glm::mat3(1.0f), glm::vec2(s)));
  }
};

// Pushes each point straight away from the centre by a fixed distance: star corners at radii 28
// and 13 move to 30.5 and 15.5 for a growth of 2.5. The lower limit on the length avoids dividing
// by zero for a point at the centre.
std::vector<glm::vec2> Grown(const std::vector<glm::vec2>& points, glm::vec2 centre, float by) {
  std::vector<glm::vec2> out;
  for (glm::vec2 p : points) {
    const glm::vec2 d = p - centre;
    const float length = std::max(std::sqrt(d.x * d.x + d.y * d.y), 1e-3f);
    out.push_back(p + d / length * by);
  }
  return out;
}

// A highlight that fades from 55% white at the top of the rectangle to nothing at its bottom, so
// only the upper edge shows.
void Gloss(ImagePainter& p, RectF r, float radius) {
  p.FillRoundedRect(r, radius, Brush::Vertical(r.y, WithAlpha(kWhite, 0.55f), r.y + r.height, WithAlpha(kWhite, 0.0f)));
}

}  // namespace

UiSprite MakeButtonSprite(glm::vec4 color) {
  UiSprite sprite{engine::Image(128, 96), {32, 28, 32, 40}};
  ImagePainter p(sprite.image);
  p.FillRoundedRect({2, 10, 124, 84}, 26, WithAlpha(kInk, 0.25f));  // soft drop shadow
  p.FillRoundedRect({2, 8, 124, 82}, 26, Shade(color, -0.35f));     // lip
  // The face ends at y = 82, the lip at 90 and the shadow at 94, which leaves 8 pixels of lip and
  // 4 of shadow visible below the face.
  p.FillRoundedRect({2, 2, 124, 80}, 26, Brush::Vertical(2, Shade(color, 0.18f), 82, Shade(color, -0.08f)));
  Gloss(p, {12, 7, 104, 30}, 15);
  return sprite;
}

engine::Image MakeCircleSprite(int size) {
  Canvas c(size);
  c.painter.FillCircle({32, 32}, 31, kWhite);
  // The image is a member of a local object, so a plain return would copy it; the move hands over
  // its pixels. The canvas must not be used after this.
  return std::move(c.image);
}

engine::Image MakeStarSprite(bool filled, int size) {
  Canvas c(size);
  ImagePainter& p = c.painter;
  // A five-pointed star reaches 28 up but only about 22.7 down, so its centre sits 2 units below
  // the middle to balance the margins.
  const glm::vec2 centre(32, 34);
  const auto star = StarPoints(centre, 28, 13);
  // The outline is a slightly larger star underneath. Filled and empty stars share the same
  // geometry, so swapping one for the other does not shift the picture.
  p.FillPolygon(Grown(star, centre, 2.5f), filled ? Shade(kGoldDark, -0.2f) : Hex(0x7A8196));
  if (filled) {
    p.FillPolygon(star, Brush::Vertical(6, Shade(kYellow, 0.3f), 60, kOrange));
    p.FillPolygon(StarPoints(centre + glm::vec2(0, -3), 15, 7), WithAlpha(kWhite, 0.3f));
  } else {
    p.FillPolygon(star, Brush::Vertical(6, Hex(0xD5DAE5), 60, Hex(0xA9B0C2)));
  }
  return std::move(c.image);
}

UiSprite MakeProgressBarBack() {
  UiSprite sprite{engine::Image(256, 40), {20, 19, 20, 19}};
  ImagePainter p(sprite.image);
  // The radius is half the height, which makes the ends full semicircles.
  p.FillRoundedRect({0, 0, 256, 40}, 20, WithAlpha(kInk, 0.45f));
  p.StrokeRoundedRect({0, 0, 256, 40}, 20, 3, WithAlpha(kWhite, 0.9f));
  return sprite;
}

UiSprite MakeProgressBarFill() {
  UiSprite sprite{engine::Image(256, 40), {20, 19, 20, 19}};
  ImagePainter p(sprite.image);
  // Same image size as the back, but inset by 4 pixels on each side, so that laid over it the fill
  // stays within the frame. The radius of 16 is again half the height.
  p.FillRoundedRect({4, 4, 248, 32}, 16, Brush::Vertical(4, Shade(kLime, 0.2f), 36, kGreen));
  Gloss(p, {12, 7, 232, 12}, 6);
  return sprite;
}

engine::Image MakeLevelIcon(LevelIconState state) {
  // The design is as large as the image, so the coordinates below are pixels.
  Canvas c(96, 96.0f);
  ImagePainter& p = c.painter;
  const glm::vec2 centre(48, 48);
  switch (state) {
    case LevelIconState::Normal:
      // The shadow is the same disc 3 pixels lower, so only a thin crescent of it shows. The
      // smaller disc on top leaves a 6 pixel ring of the one beneath.
      p.FillCircle(centre + glm::vec2(0, 3), 34, WithAlpha(kInk, 0.25f));
      p.FillCircle(centre, 34, Hex(0xB7BFD1));
      p.FillCircle(centre, 28, Brush::Vertical(20, Hex(0xF2F5FA), 76, Hex(0xD5DBE6)));
      break;
    case LevelIconState::Active:
      p.FillCircle(centre + glm::vec2(0, 3), 34, WithAlpha(kInk, 0.25f));
      p.FillCircle(centre, 34, kWhite);
      p.FillCircle(centre, 28, Brush::Vertical(20, Shade(kLime, 0.1f), 76, kGreen));
      p.FillEllipse(centre + glm::vec2(0, -13), {17, 9}, WithAlpha(kWhite, 0.35f));
      break;
    case LevelIconState::Current:
      // The glow goes first and fades out at radius 47, just within the 48 pixels to the image's
      // edge. The disc over it is larger than in the other states, 38 against 34, so the current
      // level stands out by size as well.
      p.FillCircle(centre, 47, Brush::Radial(centre, 47, WithAlpha(kYellow, 0.8f), WithAlpha(kYellow, 0.0f)));
      p.FillCircle(centre + glm::vec2(0, 3), 38, WithAlpha(kInk, 0.25f));
      p.FillCircle(centre, 38, kWhite);
      p.FillCircle(centre, 31, Brush::Vertical(17, Shade(kYellow, 0.2f), 79, kOrange));
      p.FillEllipse(centre + glm::vec2(0, -15), {19, 10}, WithAlpha(kWhite, 0.4f));
      break;
  }
  return std::move(c.image);
}

// Replaces the canvas transform with a turn about the middle of the image: move (64, 64) to the
// origin, rotate, move back. Nothing is lost, since the design is 128 units on 128 pixels and the
// canvas scale is 1.
engine::Image MakePointingHand() {
  Canvas c(128, 128.0f);
  ImagePainter& p = c.painter;
  // Tilted a little, as if about to tap.
  p.SetTransform(glm::rotate(glm::translate(glm::mat3(1.0f), glm::vec2(64, 64)), glm::radians(-12.0f)) *
                 glm::translate(glm::mat3(1.0f), glm::vec2(-64, -64)));
  // Draws the whole hand with one brush, each part widened by `grow`. Rectangles grow on both
  // sides, hence the 2 * grow in their sizes.
  auto shapes = [&](float grow, const Brush& brush) {
    p.FillRoundedRect({40 - grow, 62 - grow, 56 + 2 * grow, 50 + 2 * grow}, 18 + grow, brush);  // palm
    p.FillCapsule({52, 20}, {52, 70}, 11 + grow, brush);                                        // index finger
    p.FillCapsule({67, 60}, {67, 76}, 10 + grow, brush);                                        // folded fingers
    p.FillCapsule({81, 64}, {81, 80}, 10 + grow, brush);
    p.FillCapsule({93, 70}, {93, 86}, 9 + grow, brush);
    p.FillCapsule({42, 88}, {28, 70}, 10 + grow, brush);  // thumb
  };
  // First the widened hand in ink, then the plain one over it. The second pass covers the ink
  // where the parts overlap, so a 4.5 unit outline remains only around the joint silhouette.
  shapes(4.5f, kInk);
  shapes(0.0f, Brush::Vertical(10, kWhite, 118, Hex(0xDCE3F0)));
  // Creases of the folded fingers, then the cuff.
  for (float x : {74.0f, 87.0f}) p.FillCapsule({x, 68}, {x, 80}, 1.3f, WithAlpha(kInk, 0.45f));
  // The cuff is drawn over the lower palm, with its own ink rim of 4 units at the sides and 3
  // above and below.
  p.FillRoundedRect({42, 104, 60, 20}, 7, kInk);
  p.FillRoundedRect({46, 107, 52, 14}, 5, Brush::Vertical(107, Shade(kBlue, 0.2f), 121, kBlue));
  return std::move(c.image);
}

engine::Image MakeSunburst() {
  Canvas c(256, 256.0f);
  ImagePainter& p = c.painter;
  const glm::vec2 centre(128, 128);
  // Transparent at radius 128, the distance from the centre to the image's sides, so the rays fade
  // out before they could be cut off.
  const Brush rays = Brush::Radial(centre, 128, WithAlpha(kWhite, 0.85f), WithAlpha(kWhite, 0.0f));
  constexpr int kRays = 12;
  for (int k = 0; k < kRays; ++k) {
    // Twelve rays stand 30 degrees apart, each 14 degrees wide with gaps of 16.
    const float a0 = glm::radians(360.0f / kRays * static_cast<float>(k) - 7.0f);
    const float a1 = glm::radians(360.0f / kRays * static_cast<float>(k) + 7.0f);
    // The triangles reach to 180, well past the fade at 128, so their straight outer edges stay
    // invisible.
    const glm::vec2 ray[] = {centre, centre + 180.0f * glm::vec2(std::cos(a0), std::sin(a0)),
                             centre + 180.0f * glm::vec2(std::cos(a1), std::sin(a1))};
    p.FillPolygon(ray, rays);
  }
  // A soft disc over the point where the rays meet hides their sharp tips.
  p.FillCircle(centre, 60, Brush::Radial(centre, 60, WithAlpha(kWhite, 0.7f), WithAlpha(kWhite, 0.0f)));
  return std::move(c.image);
}

engine::Image MakeCoinIcon(int size) {
  Canvas c(size);
  ImagePainter& p = c.painter;
  const glm::vec2 centre(32, 32);
  p.FillCircle(centre, 30, Shade(kGoldDark, -0.1f));
  // Two units higher and two smaller than the dark disc: both tops meet at y = 2, while 4 units of
  // the darker rim show at the bottom as the coin's thickness.
  p.FillCircle(centre + glm::vec2(0, -2), 28, Brush::Vertical(4, Shade(kYellow, 0.3f), 60, kGold));
  p.StrokeCircle(centre + glm::vec2(0, -2), 21, 3, WithAlpha(kGoldDark, 0.8f));
  p.FillPolygon(StarPoints(centre + glm::vec2(0, -2), 13, 6), Shade(kGoldDark, 0.1f));
  p.FillEllipse(centre + glm::vec2(-10, -16), {9, 5}, WithAlpha(kWhite, 0.55f));
  return std::move(c.image);
}

engine::Image MakeLockIcon(int size) {
  Canvas c(size);
  ImagePainter& p = c.painter;
  // The shackle is a full circle whose lower part the body covers later. The two capsules at x =
  // 32 - 12 and 32 + 12 continue its sides straight down into the body.
  p.StrokeCircle({32, 24}, 12, 7, Hex(0xB8C2D3));
  p.FillCapsule({20, 24}, {20, 34}, 3.5f, Hex(0xB8C2D3));
  p.FillCapsule({44, 24}, {44, 34}, 3.5f, Hex(0xB8C2D3));
  p.FillRoundedRect({10, 30, 44, 30}, 7, Shade(kGoldDark, -0.2f));
  // Two units above its darker copy, which remains visible as a lower edge.
  p.FillRoundedRect({10, 28, 44, 30}, 7, Brush::Vertical(28, Shade(kYellow, 0.2f), 58, kGold));
  p.FillCircle({32, 40}, 5, kInk);
  p.FillCapsule({32, 41}, {32, 50}, 2.2f, kInk);
  return std::move(c.image);
}

UiSprite MakeShopCellSprite(bool selected) {
  UiSprite sprite{engine::Image(128, 128), {36, 36, 36, 36}};
  ImagePainter p(sprite.image);
  p.FillRoundedRect({2, 6, 124, 120}, 28, WithAlpha(kInk, 0.3f));  // soft drop shadow
  // Both looks have the same outer shape, so selecting a cell does not change its size. The
  // selected frame is 10 pixels wide, the plain one 4.
  if (selected) {
    p.FillRoundedRect({2, 2, 124, 120}, 28, Brush::Vertical(2, Shade(kYellow, 0.25f), 122, kGoldDark));
    p.FillRoundedRect({12, 12, 104, 100}, 20, Brush::Vertical(12, Hex(0xFFF6DA), 112, Hex(0xFFE39A)));
  } else {
    p.FillRoundedRect({2, 2, 124, 120}, 28, Hex(0xC9D2E6));
    p.FillRoundedRect({6, 6, 116, 112}, 24, Brush::Vertical(6, Hex(0xF4F7FD), 118, Hex(0xDCE3F2)));
  }
  return sprite;
}

engine::Image MakeLockedItemPicture(int size) {
  Canvas c(size);
  ImagePainter& p = c.painter;
  // A translucent disc stands in for the item, with a grey padlock over it built like the one in
  // MakeLockIcon but with a slightly smaller body.
  p.FillCircle({32, 32}, 28, WithAlpha(Hex(0x5A6480), 0.35f));
  p.StrokeCircle({32, 24}, 12, 7, Hex(0x8E99B0));
  p.FillCapsule({20, 24}, {20, 34}, 3.5f, Hex(0x8E99B0));
  p.FillCapsule({44, 24}, {44, 34}, 3.5f, Hex(0x8E99B0));
  p.FillRoundedRect({12, 30, 40, 28}, 7, Hex(0x4E5870));
  p.FillRoundedRect({12, 28, 40, 28}, 7, Brush::Vertical(28, Hex(0x9AA5BD), 56, Hex(0x6C7790)));
  p.FillCircle({32, 39}, 4.5f, kInk);
  p.FillCapsule({32, 40}, {32, 48}, 2.0f, kInk);
  return std::move(c.image);
}

engine::Image MakeCloseIcon(int size) {
  Canvas c(size);
  ImagePainter& p = c.painter;
  // The shadow reaches y = 34 + 29 = 63, just inside the 64-unit design. The white disc under the
  // red one leaves a 4 unit ring.
  p.FillCircle({32, 34}, 29, WithAlpha(kInk, 0.3f));
  p.FillCircle({32, 32}, 29, kWhite);
  p.FillCircle({32, 32}, 25, Brush::Vertical(7, Shade(kRed, 0.2f), 57, Shade(kRed, -0.15f)));
  p.FillCapsule({22, 22}, {42, 42}, 4.5f, kWhite);
  p.FillCapsule({42, 22}, {22, 42}, 4.5f, kWhite);
  return std::move(c.image);
}

engine::Image MakeGearIcon(int size) {
  Canvas c(size);
  ImagePainter& p = c.painter;
  // Kept so that each tooth starts from the canvas scale; building on the previous tooth's
  // transform would add the turns up.
  const glm::mat3 base = p.Transform();
  const Brush metal = Brush::Vertical(2, Hex(0xE9EEF6), 62, Hex(0xA9B3C6));
  for (int k = 0; k < 8; ++k) {
    p.SetTransform(glm::translate(glm::rotate(glm::translate(base, glm::vec2(32, 32)), glm::radians(45.0f * k)),
                                  glm::vec2(-32, -32)));
    // One tooth at the top of the gear, turned about (32, 32) in steps of 45 degrees. It reaches
    // down to y = 17, while the disc of radius 21 begins at y = 11, so the two overlap without a
    // seam.
    p.FillRoundedRect({26, 3, 12, 14}, 3, metal);
  }
  // The hub needs the unrotated transform again, or it would be drawn with the last tooth's turn.
  p.SetTransform(base);
  p.FillCircle({32, 32}, 21, metal);
  p.StrokeCircle({32, 32}, 14, 2.5f, WithAlpha(kInk, 0.25f));
  // Cuts the axle hole into the finished gear, so the background shows through. It has to come
  // last, because the blend mode stays set on the painter and would erase with later shapes too.
  p.SetBlendMode(engine::BlendMode::Erase);
  p.FillCircle({32, 32}, 8, kWhite);
  return std::move(c.image);
}

engine::Image MakeShopIcon(int size) {
  Canvas c(size);
  ImagePainter& p = c.painter;
  // The handle is a full circle centred on the bag's top edge at y = 22. The bag, drawn
  // afterwards, covers the lower half and leaves an arch.
  p.StrokeCircle({32, 22}, 11, 5, Shade(kOrange, -0.3f));
  p.FillRoundedRect({10, 24, 44, 36}, 7, Shade(kOrange, -0.3f));
  p.FillRoundedRect({10, 22, 44, 36}, 7, Brush::Vertical(22, Shade(kOrange, 0.25f), 58, kOrange));
  // The two dots sit at x = 32 - 11 and 32 + 11, in line with the ends of the handle, like the
  // holes it passes through.
  p.FillCircle({21, 29}, 2.5f, Shade(kOrange, -0.4f));
  p.FillCircle({43, 29}, 2.5f, Shade(kOrange, -0.4f));
  p.FillPolygon(StarPoints({32, 44}, 10, 4.5f), kWhite);
  return std::move(c.image);
}

}  // namespace halvick::art
