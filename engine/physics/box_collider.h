// A box-shaped collider: a box of `size` centred on `center`, both in the local
// space of its object, so it turns, scales and moves with the transform.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(glm::vec3 center, glm::vec3 size) : center_(center), size_(size) {}

  glm::vec3 center() const { return center_; }
  void SetCenter(glm::vec3 center);
  glm::vec3 size() const { return size_; }  // full size; signs are ignored
  void SetSize(glm::vec3 size);

  Aabb bounds() const override;

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace engine
