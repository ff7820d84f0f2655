// Axis-aligned bounding boxes in world space, and the world bounds of an
// oriented box given in the local space of a transform.
//
// Overlap is strict: two boxes that only share a face (or an edge, or a corner)
// do not overlap, so a run of volumes laid end to end, like the steps of a
// stair, is entered one at a time.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  static Aabb FromCenterSize(glm::vec3 center, glm::vec3 size) {
    glm::vec3 half = glm::abs(size) * 0.5f;
    return {center - half, center + half};
  }

  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
  glm::vec3 Extents() const { return (max - min) * 0.5f; }  // half the size

  bool Overlaps(const Aabb& o) const {
    return min.x < o.max.x && o.min.x < max.x &&  //
           min.y < o.max.y && o.min.y < max.y &&  //
           min.z < o.max.z && o.min.z < max.z;
  }
  bool Contains(glm::vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  bool operator==(const Aabb&) const = default;
};

// World bounds of the box of `localSize` (full size; signs ignored) centred on
// `localCenter` in the space that `world` maps to world space. Exact for any
// rotation, scale or shear: each world half-extent is the absolute upper 3x3 of
// the matrix applied to the local half-size.
inline Aabb WorldBounds(const glm::mat4& world, glm::vec3 localCenter, glm::vec3 localSize) {
  glm::vec3 center = glm::vec3(world * glm::vec4(localCenter, 1.0f));
  glm::vec3 half = glm::abs(localSize) * 0.5f;
  glm::vec3 extent{0.0f};
  for (int axis = 0; axis < 3; ++axis) {
    // Column `axis` is where the local axis lands in world space.
    extent += glm::abs(glm::vec3(world[axis])) * half[axis];
  }
  return {center - extent, center + extent};
}

}  // namespace engine
