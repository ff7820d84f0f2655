/*
 * Draws the gift box animations frame by frame, with no stored artwork. Each generator turns a
 * frame number into a BoxPose, and DrawBox paints that pose into a fresh image from back to front:
 * shadow, glow, body, sparkles, lid. The idle frames form a seamless hop, while the opening frames
 * squash the box and then throw the lid off. MakeSpriteSetFrames picks the generator by resource
 * path.
 */
#include "game/art/gift_box_frames.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/matrix_transform_2d.hpp>
#include <numbers>

#include "engine/image/image_painter.h"
#include "game/art/palette.h"
#include "game/art/shapes.h"

namespace halvick::art {
namespace {

using engine::Brush;
using engine::ImagePainter;
using namespace palette;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr glm::vec4 kBoxColor = Hex(0xFF5C8A);
constexpr glm::vec4 kRibbon = Hex(0xFFD43B);

// The pose of the box in one frame.
struct BoxPose {
  glm::vec2 squash{1.0f, 1.0f};  // scale about the bottom centre
  float lift = 0.0f;             // pixels above the ground
  glm::vec2 lidOffset{0.0f};     // from its place on the body
  float lidDegrees = 0.0f;
  float lidAlpha = 1.0f;
  float glow = 0.0f;       // light from the open box, 0 to 1
  float sparkles = -1.0f;  // spread of the sparkles, 0 to 1; negative: none
};

// Read from right to left: the pivot goes to the origin, then scale, turn, and back with the move
// added. With pivot y = 118 and a y scale of 0.88, the box top at 64 lands at 118 - 54 * 0.88 =
// 70.48 while the ground line stays put.
glm::mat3 About(glm::vec2 pivot, glm::vec2 scale, float degrees, glm::vec2 move) {
  glm::mat3 m = glm::translate(glm::mat3(1.0f), pivot + move);
  m = glm::rotate(m, glm::radians(degrees));
  m = glm::scale(m, scale);
  return glm::translate(m, -pivot);
}

// Coordinates are fixed pixels around the centre line x = 64 and do not follow kGiftBoxFrameSize.
void DrawBox(engine::Image& image, const BoxPose& pose) {
  ImagePainter p(image);
  const glm::vec2 ground(64.0f, 118.0f);
  // Shadow: smaller and lighter while the box is up.
  const float shadow = 1.0f - std::min(pose.lift / 30.0f, 0.5f);
  // Painted before the body transform is set, so it stays on the ground. A lift of 8 gives a
  // factor of 1 - 8 / 30 = 0.73; from 15 up it stays at 0.5.
  p.FillEllipse(ground, glm::vec2(44.0f * shadow * pose.squash.x, 6.0f), WithAlpha(kInk, 0.22f * shadow));

  const glm::mat3 body = About(ground, pose.squash, 0.0f, {0.0f, -pose.lift});
  if (pose.glow > 0.0f) {
    p.SetTransform(body);
    const glm::vec2 mouth(64.0f, 64.0f);
    const float r = 30.0f + 34.0f * pose.glow;
    p.FillCircle(mouth, r,
                 Brush::Radial(mouth, r, WithAlpha(Shade(kYellow, 0.5f), 0.9f * pose.glow), WithAlpha(kYellow, 0.0f)));
    for (int k = 0; k < 7; ++k) {
      // Seven rays fan from 1.05 pi to 1.95 pi. With y pointing down, these angles have a negative
      // sine, so the rays point upwards.
      const float a = kPi * (1.05f + 0.15f * static_cast<float>(k));
      const float spread = 0.09f;
      const float reach = 20.0f + 40.0f * pose.glow;
      const glm::vec2 ray[] = {mouth, mouth + reach * glm::vec2(std::cos(a - spread), std::sin(a - spread)),
                               mouth + reach * glm::vec2(std::cos(a + spread), std::sin(a + spread))};
      p.FillPolygon(ray, Brush::Radial(mouth, reach, WithAlpha(kWhite, 0.8f * pose.glow), WithAlpha(kWhite, 0.0f)));
    }
  }
  p.SetTransform(body);
  p.FillRoundedRect({26, 64, 76, 54}, 7, Shade(kBoxColor, -0.3f));
  p.FillRoundedRect({26, 64, 76, 51}, 7, Brush::Vertical(64, Shade(kBoxColor, 0.1f), 115, Shade(kBoxColor, -0.1f)));
  p.FillRect({57, 64, 14, 51}, Brush::Vertical(64, Shade(kRibbon, 0.2f), 115, Shade(kRibbon, -0.1f)));
  // The idle lid rises by 2.5 at most and never shows the inside; the pop starts at 14 and does.
  if (pose.lidOffset.y < -4.0f) p.FillRect({28, 64, 72, 6}, WithAlpha(Shade(kBoxColor, -0.45f), 0.8f));  // inside

  if (pose.sparkles >= 0.0f) {
    for (int k = 0; k < 6; ++k) {
      const float a = kPi * (1.1f + 0.16f * static_cast<float>(k));
      const float d = 24.0f + 44.0f * pose.sparkles;
      const glm::vec2 c = glm::vec2(64.0f, 62.0f) + d * glm::vec2(std::cos(a), std::sin(a));
      const float size = 7.0f * (1.0f - 0.6f * pose.sparkles);
      p.FillPolygon(StarPoints(c, size, size * 0.4f, 4, 20.0f * static_cast<float>(k)),
                    WithAlpha(k % 2 == 0 ? kWhite : Shade(kYellow, 0.3f), 1.0f - 0.7f * pose.sparkles));
    }
  }

  if (pose.lidAlpha <= 0.0f) return;
  const float a = pose.lidAlpha;
  // The lid's own turn and offset apply first and the body's squash and lift after, so the lid
  // rides on the box.
  p.SetTransform(body * About({64.0f, 56.0f}, {1.0f, 1.0f}, pose.lidDegrees, pose.lidOffset));
  // Bow: two loops and a knot.
  for (float side : {-1.0f, 1.0f}) {
    const glm::mat3 lid = p.Transform();
    p.SetTransform(lid * About({64.0f + side * 12.0f, 38.0f}, {1.0f, 1.0f}, side * -25.0f, {0.0f, 0.0f}));
    p.FillEllipse({64.0f + side * 12.0f, 38.0f}, {14.0f, 9.5f}, WithAlpha(Shade(kRibbon, -0.3f), a));
    p.FillEllipse({64.0f + side * 12.0f, 38.0f}, {11.0f, 6.5f}, WithAlpha(kRibbon, a));
    p.FillEllipse({64.0f + side * 9.0f, 38.0f}, {5.0f, 3.0f}, WithAlpha(Shade(kRibbon, -0.25f), a));
    // Without restoring the lid transform, the second loop would inherit the turn of the first.
    p.SetTransform(lid);
  }
  p.FillRoundedRect({19, 46, 90, 22}, 7, WithAlpha(Shade(kBoxColor, -0.25f), a));
  p.FillRoundedRect({19, 44, 90, 21}, 7,
                    Brush::Vertical(44, WithAlpha(Shade(kBoxColor, 0.25f), a), 65, WithAlpha(kBoxColor, a)));
  p.FillRect({56, 44, 16, 21}, WithAlpha(kRibbon, a));
  p.FillCircle({64.0f, 42.0f}, 6.5f, WithAlpha(Shade(kRibbon, -0.15f), a));
  p.FillRoundedRect({25, 47, 78, 5}, 2.5f, WithAlpha(kWhite, 0.3f * a));
}

engine::Image Frame(const BoxPose& pose) {
  engine::Image image(kGiftBoxFrameSize, kGiftBoxFrameSize);
  DrawBox(image, pose);
  return image;
}

// For t in [0, 1], fast at first and slowing to a stop: 0.5 gives 0.75. Above 1 it would fall
// again, so callers keep t within range.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

}  // namespace

std::vector<engine::Image> MakeGiftBoxIdleFrames() {
  std::vector<engine::Image> frames;
  for (int i = 0; i < kGiftBoxIdleFrameCount; ++i) {
    // t stops one step short of 1, because that pose equals t = 0 and would show twice in the
    // loop.
    const float t = static_cast<float>(i) / kGiftBoxIdleFrameCount;
    const float up = std::sin(kPi * t);  // 0 on the ground, 1 at the top
    BoxPose pose;
    const float stretch = -0.045f * std::cos(2.0f * kPi * t);  // squashed on landing, stretched rising
    pose.squash = {1.0f - stretch * 0.8f, 1.0f + stretch};
    pose.lift = 8.0f * up * up;
    pose.lidOffset = {0.0f, -2.5f * up};
    pose.lidDegrees = 3.0f * std::sin(2.0f * kPi * t);
    frames.push_back(Frame(pose));
  }
  return frames;
}

std::vector<engine::Image> MakeGiftBoxOpenFrames() {
  std::vector<engine::Image> frames;
  for (int i = 0; i < kGiftBoxOpenFrameCount; ++i) {
    BoxPose pose;
    if (i < 3) {  // gathering: squash down, the lid trembling
      const float k = static_cast<float>(i + 1) / 3.0f;
      pose.squash = {1.0f + 0.08f * k, 1.0f - 0.12f * k};
      pose.lidDegrees = (i % 2 == 0 ? -4.0f : 4.0f) * k;
    } else {  // pop: the body springs back, the lid flies up and away
      // k runs from 0 at frame 3 to 1 at the last frame, so kGiftBoxOpenFrameCount must be greater
      // than 4; exactly 4 would divide zero by zero.
      const float k = static_cast<float>(i - 3) / static_cast<float>(kGiftBoxOpenFrameCount - 4);
      const float spring = std::exp(-4.0f * k) * std::cos(9.0f * k);
      pose.squash = {1.0f - 0.07f * spring, 1.0f + 0.1f * spring};
      pose.lidOffset = {16.0f * k, -14.0f - 52.0f * EaseOut(k)};
      pose.lidDegrees = 40.0f * k;
      // The lid stays opaque until k = 0.375 and is gone at k = 1, where DrawBox skips it.
      pose.lidAlpha = std::clamp(1.6f - 1.6f * k, 0.0f, 1.0f);
      pose.glow = EaseOut(std::min(1.0f, k * 1.5f + 0.2f));
      pose.sparkles = k;
    }
    frames.push_back(Frame(pose));
  }
  return frames;
}

std::vector<engine::Image> MakeSpriteSetFrames(std::string_view resourcePath) {
  if (resourcePath == kGiftBoxIdlePath) return MakeGiftBoxIdleFrames();
  if (resourcePath == kGiftBoxOpenPath) return MakeGiftBoxOpenFrames();
  // An unknown path gives an empty list, not an error.
  return {};
}

}  // namespace halvick::art
