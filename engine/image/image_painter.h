// Small anti-aliased drawing helpers for Images: filled and outlined shapes
// whose edges get partial coverage, gradients through brushes, and blits.
//
// Coordinates are pixels with the origin at the top-left corner of the image;
// pixel (i, j) covers [i, i+1) x [j, j+1), so its centre is (i + 0.5, j + 0.5).
// Colours are straight RGBA in [0, 1]. Shapes are given in their own
// coordinates and placed through the painter's transform (identity at first);
// brushes are evaluated in the same shape coordinates, so gradients turn with
// their shape.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>

#include "engine/image/image.h"

namespace engine {

glm::vec4 ToColor(Rgba8 pixel);
Rgba8 ToRgba8(glm::vec4 color);  // clamped to [0, 1], rounded

struct RectF {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// What a shape is filled with: a solid colour, or a linear or radial gradient
// between two colours (clamped beyond its ends).
class Brush {
 public:
  // Solid colour; implicit so that a colour can stand where a brush is asked.
  Brush(glm::vec4 color);  // NOLINT(google-explicit-constructor)
  static Brush Linear(glm::vec2 from, glm::vec4 fromColor, glm::vec2 to, glm::vec4 toColor);
  // Linear from `topColor` at y = top to `bottomColor` at y = bottom.
  static Brush Vertical(float top, glm::vec4 topColor, float bottom, glm::vec4 bottomColor);
  static Brush Radial(glm::vec2 centre, float radius, glm::vec4 innerColor, glm::vec4 outerColor);

  glm::vec4 ColorAt(glm::vec2 point) const;

 private:
  enum class Kind { Solid, Linear, Radial };
  Brush(Kind kind, glm::vec2 a, glm::vec2 b, glm::vec4 from, glm::vec4 to);

  Kind kind_ = Kind::Solid;
  glm::vec2 a_{0.0f};  // linear: start; radial: centre
  glm::vec2 b_{0.0f};  // linear: end; radial: (radius, unused)
  glm::vec4 from_{1.0f};
  glm::vec4 to_{1.0f};
};

enum class BlendMode {
  Over,   // paint over what is there
  Erase,  // remove what is there, in proportion to the brush alpha and coverage
};

// Draws into an Image it does not own; the image must outlive the painter.
class ImagePainter {
 public:
  explicit ImagePainter(Image& target);

  // Placement of shapes: maps shape coordinates to pixels (2D affine, column
  // vectors). Distances for anti-aliasing are scaled by its mean scale.
  void SetTransform(const glm::mat3& transform);
  void ResetTransform();
  const glm::mat3& Transform() const { return transform_; }
  void SetBlendMode(BlendMode mode) { mode_ = mode; }

  // Every pixel set to `color`, no blending, no transform.
  void Clear(glm::vec4 color);
  void FillRect(RectF rect, const Brush& brush);
  void FillRoundedRect(RectF rect, float radius, const Brush& brush);
  // Outline of `width` lying inside the rounded rectangle's edge.
  void StrokeRoundedRect(RectF rect, float radius, float width, const Brush& brush);
  void FillCircle(glm::vec2 centre, float radius, const Brush& brush);
  // Ring of `width` centred on the circle of `radius`.
  void StrokeCircle(glm::vec2 centre, float radius, float width, const Brush& brush);
  void FillEllipse(glm::vec2 centre, glm::vec2 radii, const Brush& brush);
  // A thick line with round ends.
  void FillCapsule(glm::vec2 from, glm::vec2 to, float radius, const Brush& brush);
  // Any simple polygon (even-odd rule), corners in either order.
  void FillPolygon(std::span<const glm::vec2> points, const Brush& brush);
  // Copies `source` with its top-left corner at pixel (x, y), blended over;
  // no transform, clipped to the image.
  void Blit(const Image& source, int x, int y);
  // `source` stretched over `destination` (through the transform), sampled
  // bilinearly and blended over.
  void BlitScaled(const Image& source, RectF destination);

 private:
  template <typename Distance, typename Paint>
  void Cover(glm::vec2 low, glm::vec2 high, const Distance& distance, const Paint& paint);
  void Blend(int x, int y, glm::vec4 color, float coverage);

  Image& target_;
  glm::mat3 transform_{1.0f};
  glm::mat3 inverse_{1.0f};
  float scale_ = 1.0f;
  BlendMode mode_ = BlendMode::Over;
};

}  // namespace engine
