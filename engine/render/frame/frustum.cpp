#include "engine/render/frame/frustum.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

WorldBox TransformBox(const glm::vec3& localMin, const glm::vec3& localMax, const glm::mat4& model) {
  // Arvo's method: the centre moves, the half extents spread by |rotation * scale|.
  glm::vec3 centre = (localMin + localMax) * 0.5f;
  glm::vec3 half = (localMax - localMin) * 0.5f;
  glm::vec3 worldCentre = glm::vec3(model * glm::vec4(centre, 1.0f));
  glm::vec3 worldHalf{0.0f};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) worldHalf[row] += std::abs(model[col][row]) * half[col];
  }
  return {worldCentre - worldHalf, worldCentre + worldHalf};
}

Frustum Frustum::FromViewProjection(const glm::mat4& m) {
  // Gribb and Hartmann: each plane is the fourth row plus or minus another row.
  auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  Frustum f;
  f.planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
               row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (glm::vec4& p : f.planes_) {
    float length = glm::length(glm::vec3(p));
    if (length > 0.0f) p /= length;
  }
  return f;
}

bool Frustum::Intersects(const WorldBox& box) const {
  for (const glm::vec4& p : planes_) {
    // The box corner farthest along the plane normal.
    glm::vec3 far{p.x >= 0.0f ? box.max.x : box.min.x, p.y >= 0.0f ? box.max.y : box.min.y,
                  p.z >= 0.0f ? box.max.z : box.min.z};
    if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
