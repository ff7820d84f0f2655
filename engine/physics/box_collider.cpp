/*
 * The setters return early on an equal value, so ShapeChanged() hears only real changes; bounds()
 * follows the transform afresh on each call.
 */
#include "engine/physics/box_collider.h"

#include "engine/scene/transform.h"

namespace engine {

void BoxCollider::SetCenter(glm::vec3 center) {
  if (center == center_) return;
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(glm::vec3 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

Aabb BoxCollider::bounds() const { return WorldBounds(transform()->localToWorldMatrix(), center_, size_); }

}  // namespace engine
