/*
 * Computes the corners of stars and regular polygons as point lists around a centre, and paints a
 * heart directly from two circles and a triangle. Both outlines start at -90 degrees, which points
 * up because y grows downwards in pixel coordinates.
 */
#include "game/art/shapes.h"

#include <cmath>
#include <numbers>

namespace halvick::art {

std::vector<glm::vec2> StarPoints(glm::vec2 centre, float outerRadius, float innerRadius, int tips,
                                  float rotationDegrees) {
  std::vector<glm::vec2> points;
  const float start = (rotationDegrees - 90.0f) * std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < tips * 2; ++i) {
    const float angle = start + static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(tips);
    // Tips and notches alternate: 5 tips make 10 corners 36 degrees apart, with the first tip at
    // -90 and the first notch at -54 degrees.
    const float radius = i % 2 == 0 ? outerRadius : innerRadius;
    points.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

std::vector<glm::vec2> RegularPolygon(glm::vec2 centre, float radius, int sides, float rotationDegrees) {
  std::vector<glm::vec2> points;
  const float start = (rotationDegrees - 90.0f) * std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < sides; ++i) {
    const float angle = start + static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(sides);
    points.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

void FillHeart(engine::ImagePainter& painter, glm::vec2 centre, float size, const engine::Brush& brush) {
  const float r = size * 0.27f;
  const glm::vec2 left = centre + glm::vec2(-size * 0.22f, -size * 0.12f);
  const glm::vec2 right = centre + glm::vec2(size * 0.22f, -size * 0.12f);
  painter.FillCircle(left, r, brush);
  painter.FillCircle(right, r, brush);
  // The upper corners lie just inside the circles (0.93 and 0.35 of r give a distance of 0.994 r),
  // so the straight sides leave the lobes without a visible step.
  const glm::vec2 v[] = {left + glm::vec2(-r * 0.93f, r * 0.35f), right + glm::vec2(r * 0.93f, r * 0.35f),
                         centre + glm::vec2(0.0f, size * 0.42f)};
  painter.FillPolygon(v, brush);
}

}  // namespace halvick::art
