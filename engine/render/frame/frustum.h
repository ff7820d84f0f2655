// The view volume of a camera as six planes, and the box tests that culling
// uses. Boxes are axis-aligned in world space.
#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct WorldBox {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

// The world box around a local box moved by `model` (exact for the box's
// corners, so rotated objects get a box a little larger than they are).
WorldBox TransformBox(const glm::vec3& localMin, const glm::vec3& localMax, const glm::mat4& model);

class Frustum {
 public:
  // From a combined projection * view matrix (OpenGL clip space).
  static Frustum FromViewProjection(const glm::mat4& viewProjection);

  // False only when the box lies wholly outside one plane (conservative: a
  // box near a corner may pass although it is outside).
  bool Intersects(const WorldBox& box) const;

 private:
  std::array<glm::vec4, 6> planes_{};  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace engine
