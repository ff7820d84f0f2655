/*
 * Draws soft-edged shapes and scaled pictures into an Image on the CPU. A drawing method hands
 * Cover a box in local coordinates, a signed distance (negative inside) and a paint function.
 * Cover takes each pixel centre back through the inverse transform, turns the distance into
 * coverage and lets Blend mix the colour into the target. The transform and blend mode persist
 * between calls; Blit ignores the transform, and Clear ignores both.
 */
#include "engine/image/image_painter.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <limits>

namespace engine {
namespace {

float Saturate(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Measures to the rectangle shrunk by the radius, then subtracts the radius, which rounds the
// corners. The length term counts outside that inner box, the min term inside it. For a 10 x 10
// box with radius 2, the centre gives q = (-3, -3) and so 0 - 3 - 2 = -5.
float RoundedRectDistance(glm::vec2 p, RectF r, float radius) {
  const glm::vec2 half(r.width * 0.5f, r.height * 0.5f);
  const glm::vec2 centre(r.x + half.x, r.y + half.y);
  // A radius beyond half the shorter side is cut to it: 9 on a 10 x 4 box becomes 2.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(radius));
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float CapsuleDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
  const glm::vec2 pa = p - a;
  const glm::vec2 ba = b - a;
  const float lengthSquared = glm::dot(ba, ba);
  // The nearest point of the segment as a fraction from a to b. Holding it to 0..1 makes the ends
  // round; equal ends give 0, hence a circle.
  const float h = lengthSquared > 0.0f ? Saturate(glm::dot(pa, ba) / lengthSquared) : 0.0f;
  return glm::length(pa - ba * h) - radius;
}

float EllipseDistance(glm::vec2 p, glm::vec2 radii) {
  // A close estimate that is exact on the axes; enough for edge coverage.
  const float k0 = glm::length(p / radii);
  const float k1 = glm::length(p / (radii * radii));
  // At the centre both lengths are 0 and the formula would divide by zero; the depth there is the
  // shorter radius.
  if (k1 <= 0.0f) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1.0f) / k1;
}

float PolygonDistance(glm::vec2 p, std::span<const glm::vec2> v) {
  float best = std::numeric_limits<float>::max();
  bool inside = false;
  // j trails i by one and starts at the last point, so the closing edge is included.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const glm::vec2 e = v[j] - v[i];
    const glm::vec2 w = p - v[i];
    const float lengthSquared = glm::dot(e, e);
    const float h = lengthSquared > 0.0f ? Saturate(glm::dot(w, e) / lengthSquared) : 0.0f;
    const glm::vec2 d = w - e * h;
    best = std::min(best, glm::dot(d, d));
    // Even-odd test: each edge crossed to the right of p flips `inside`. Comparing both ends with
    // the same strict test counts a shared corner once and skips level edges, whose height would
    // be a zero divisor.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
      inside = !inside;
    }
  }
  const float distance = std::sqrt(best);
  return inside ? -distance : distance;
}

// Coordinates past the border repeat the edge pixel. The image must not be empty, which BlitScaled
// checks first.
glm::vec4 Sample(const Image& image, int x, int y) {
  x = std::clamp(x, 0, image.Width() - 1);
  y = std::clamp(y, 0, image.Height() - 1);
  return ToColor(image.At(x, y));
}

}  // namespace

glm::vec4 ToColor(Rgba8 pixel) { return glm::vec4(pixel.r, pixel.g, pixel.b, pixel.a) / 255.0f; }

Rgba8 ToRgba8(glm::vec4 color) {
  // Clamped before the cast, which would otherwise wrap; rounding takes 0.5 to 128.
  auto channel = [](float v) { return static_cast<uint8_t>(std::lround(Saturate(v) * 255.0f)); };
  return {channel(color.x), channel(color.y), channel(color.z), channel(color.w)};
}

// [SECTION] Brush

Brush::Brush(glm::vec4 color) : from_(color), to_(color) {}

Brush::Brush(Kind kind, glm::vec2 a, glm::vec2 b, glm::vec4 from, glm::vec4 to)
    : kind_(kind), a_(a), b_(b), from_(from), to_(to) {}

Brush Brush::Linear(glm::vec2 from, glm::vec4 fromColor, glm::vec2 to, glm::vec4 toColor) {
  return Brush(Kind::Linear, from, to, fromColor, toColor);
}

Brush Brush::Vertical(float top, glm::vec4 topColor, float bottom, glm::vec4 bottomColor) {
  return Linear({0.0f, top}, topColor, {0.0f, bottom}, bottomColor);
}

Brush Brush::Radial(glm::vec2 centre, float radius, glm::vec4 innerColor, glm::vec4 outerColor) {
  // The radius travels in the x of the second point, where ColorAt reads it.
  return Brush(Kind::Radial, centre, {radius, 0.0f}, innerColor, outerColor);
}

glm::vec4 Brush::ColorAt(glm::vec2 point) const {
  float t = 0.0f;
  switch (kind_) {
    case Kind::Solid:
      return from_;
    case Kind::Linear: {
      const glm::vec2 axis = b_ - a_;
      const float lengthSquared = glm::dot(axis, axis);
      // Projects the point onto the axis, 0 at a_ and 1 at b_. For Vertical from 10 to 30, y = 15
      // gives 5 * 20 / 400 = 0.25.
      t = lengthSquared > 0.0f ? glm::dot(point - a_, axis) / lengthSquared : 0.0f;
      break;
    }
    case Kind::Radial:
      t = b_.x > 0.0f ? glm::length(point - a_) / b_.x : 0.0f;
      break;
  }
  return glm::mix(from_, to_, Saturate(t));
}

// [SECTION] Painter

ImagePainter::ImagePainter(Image& target) : target_(target) {}

void ImagePainter::SetTransform(const glm::mat3& transform) {
  transform_ = transform;
  inverse_ = glm::inverse(transform);
  // Pixels per local unit, from the root of the area factor: a uniform scale of 2 has determinant
  // 4 and gives 2. Uneven scales of 1 and 4 also give 2, so edge softness is then an average.
  scale_ = std::sqrt(std::fabs(transform[0][0] * transform[1][1] - transform[0][1] * transform[1][0]));
  // The negated test catches NaN as well as zero.
  if (!(scale_ > 0.0f)) scale_ = 1.0f;
}

void ImagePainter::ResetTransform() { SetTransform(glm::mat3(1.0f)); }

void ImagePainter::Clear(glm::vec4 color) {
  const Rgba8 pixel = ToRgba8(color);
  for (int y = 0; y < target_.Height(); ++y) {
    for (int x = 0; x < target_.Width(); ++x) target_.Set(x, y, pixel);
  }
}

void ImagePainter::Blend(int x, int y, glm::vec4 color, float coverage) {
  const glm::vec4 dst = ToColor(target_.At(x, y));
  const float sa = color.w * coverage;
  // Leaving here also keeps outA above zero for the division below.
  if (sa <= 0.0f) return;
  glm::vec4 out;
  if (mode_ == BlendMode::Erase) {
    out = glm::vec4(glm::vec3(dst), dst.w * (1.0f - sa));
  } else {
    const float outA = sa + dst.w * (1.0f - sa);
    // Source-over for straight alpha: both colours are weighted by their alpha, then divided by
    // the resulting alpha.
    const glm::vec3 rgb = (glm::vec3(color) * sa + glm::vec3(dst) * dst.w * (1.0f - sa)) / outA;
    out = glm::vec4(rgb, outA);
  }
  target_.Set(x, y, ToRgba8(out));
}

template <typename Distance, typename Paint>
void ImagePainter::Cover(glm::vec2 low, glm::vec2 high, const Distance& distance, const Paint& paint) {
  // Pixel bounds of the shape's box through the transform, one pixel wider
  // for the soft edge.
  glm::vec2 lo(std::numeric_limits<float>::max());
  glm::vec2 hi(std::numeric_limits<float>::lowest());
  // All four corners are needed, since a rotation can make any of them the outermost.
  for (glm::vec2 corner : {low, high, glm::vec2(low.x, high.y), glm::vec2(high.x, low.y)}) {
    const glm::vec2 p = glm::vec2(transform_ * glm::vec3(corner, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Clipping to the target leaves x0 > x1 or y0 > y1 for a shape wholly outside, and the loops do
  // not run.
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
  const int x1 = std::min(target_.Width() - 1, static_cast<int>(std::ceil(hi.x)) + 1);
  const int y1 = std::min(target_.Height() - 1, static_cast<int>(std::ceil(hi.y)) + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 local =
          glm::vec2(inverse_ * glm::vec3(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 1.0f));
      // Distance in pixels becomes a ramp one pixel wide: 0.5 on the edge, 1 from half a pixel
      // inside, 0 from half a pixel outside.
      const float coverage = Saturate(0.5f - distance(local) * scale_);
      if (coverage > 0.0f) Blend(x, y, paint(local), coverage);
    }
  }
}

namespace {
// The lambda refers to the brush, so it must not outlive it; here it lasts for one Cover call.
auto WithBrush(const Brush& brush) {
  return [&brush](glm::vec2 p) { return brush.ColorAt(p); };
}
}  // namespace

void ImagePainter::FillRect(RectF r, const Brush& brush) { FillRoundedRect(r, 0.0f, brush); }

void ImagePainter::FillRoundedRect(RectF r, float radius, const Brush& brush) {
  Cover(
      {r.x, r.y}, {r.x + r.width, r.y + r.height}, [&](glm::vec2 p) { return RoundedRectDistance(p, r, radius); },
      WithBrush(brush));
}

void ImagePainter::StrokeRoundedRect(RectF r, float radius, float width, const Brush& brush) {
  // The band lies wholly inside the outline: for width 4 the distance is -2 midway and 0 at depths
  // 0 and 4. The box therefore needs no widening.
  const float half = width * 0.5f;
  Cover(
      {r.x, r.y}, {r.x + r.width, r.y + r.height},
      [&](glm::vec2 p) { return std::fabs(RoundedRectDistance(p, r, radius) + half) - half; }, WithBrush(brush));
}

void ImagePainter::FillCircle(glm::vec2 centre, float radius, const Brush& brush) {
  Cover(
      centre - glm::vec2(radius), centre + glm::vec2(radius),
      [&](glm::vec2 p) { return glm::length(p - centre) - radius; }, WithBrush(brush));
}

void ImagePainter::StrokeCircle(glm::vec2 centre, float radius, float width, const Brush& brush) {
  const float half = width * 0.5f;
  // Here the band straddles the radius, so the box grows by half the width.
  const glm::vec2 reach(radius + half);
  Cover(
      centre - reach, centre + reach, [&](glm::vec2 p) { return std::fabs(glm::length(p - centre) - radius) - half; },
      WithBrush(brush));
}

void ImagePainter::FillEllipse(glm::vec2 centre, glm::vec2 radii, const Brush& brush) {
  if (radii.x <= 0.0f || radii.y <= 0.0f) return;
  Cover(
      centre - radii, centre + radii, [&](glm::vec2 p) { return EllipseDistance(p - centre, radii); },
      WithBrush(brush));
}

void ImagePainter::FillCapsule(glm::vec2 from, glm::vec2 to, float radius, const Brush& brush) {
  Cover(
      glm::min(from, to) - glm::vec2(radius), glm::max(from, to) + glm::vec2(radius),
      [&](glm::vec2 p) { return CapsuleDistance(p, from, to, radius); }, WithBrush(brush));
}

void ImagePainter::FillPolygon(std::span<const glm::vec2> points, const Brush& brush) {
  // Fewer than three points enclose nothing, and an empty span has no front().
  if (points.size() < 3) return;
  glm::vec2 lo = points.front();
  glm::vec2 hi = points.front();
  for (glm::vec2 p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  Cover(
      lo, hi, [&](glm::vec2 p) { return PolygonDistance(p, points); }, WithBrush(brush));
}

void ImagePainter::Blit(const Image& source, int x, int y) {
  for (int sy = 0; sy < source.Height(); ++sy) {
    for (int sx = 0; sx < source.Width(); ++sx) {
      if (!target_.Contains(x + sx, y + sy)) continue;
      Blend(x + sx, y + sy, ToColor(source.At(sx, sy)), 1.0f);
    }
  }
}

void ImagePainter::BlitScaled(const Image& source, RectF d) {
  if (source.Empty() || d.width <= 0.0f || d.height <= 0.0f) return;
  const float sx = static_cast<float>(source.Width()) / d.width;
  const float sy = static_cast<float>(source.Height()) / d.height;
  Cover(
      {d.x, d.y}, {d.x + d.width, d.y + d.height}, [&](glm::vec2 p) { return RoundedRectDistance(p, d, 0.0f); },
      [&](glm::vec2 p) {
        // Texel centres sit at halves, hence the shift. With 4 texels drawn 8 wide, 0.5 from the
        // left edge gives 0.25 - 0.5 = -0.25.
        const float u = (p.x - d.x) * sx - 0.5f;
        const float v = (p.y - d.y) * sy - 0.5f;
        // Floor, not truncation: -0.25 must give texel -1 with weight 0.75 towards texel 0, and
        // Sample clamps the -1.
        const int i = static_cast<int>(std::floor(u));
        const int j = static_cast<int>(std::floor(v));
        const float fu = u - static_cast<float>(i);
        const float fv = v - static_cast<float>(j);
        // Blend in premultiplied form so transparent texels do not darken edges.
        auto pre = [&](int a, int b) {
          glm::vec4 c = Sample(source, a, b);
          return glm::vec4(glm::vec3(c) * c.w, c.w);
        };
        const glm::vec4 top = glm::mix(pre(i, j), pre(i + 1, j), fu);
        const glm::vec4 bottom = glm::mix(pre(i, j + 1), pre(i + 1, j + 1), fu);
        const glm::vec4 c = glm::mix(top, bottom, fv);
        // Back to straight alpha, which Blend expects; a fully transparent result has no colour to
        // divide out.
        return c.w > 0.0f ? glm::vec4(glm::vec3(c) / c.w, c.w) : glm::vec4(0.0f);
      });
}

}  // namespace engine
