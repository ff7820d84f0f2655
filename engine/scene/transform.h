// Position, rotation and scale of a scene object, local to its parent.
//
// World convention: +X right, +Y up, +Z forward. Euler angles are degrees applied
// about Z, then X, then Y; a positive angle about the up axis turns +Z toward +X.
// The world matrix is cached and recomputed on demand after a change anywhere
// above the transform.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace engine {

// Euler angles (degrees, Z then X then Y) to a rotation, and back (each angle in [0, 360)).
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat rotation);
// A rotation whose forward (+Z) axis points along `forward`, with `up` kept as close as possible.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

class Transform : public Component {
 public:
  // Local placement.
  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 position);
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat rotation);
  glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 scale);

  // World placement.
  glm::vec3 position() const;
  void SetPosition(glm::vec3 position);
  glm::quat rotation() const;
  void SetRotation(glm::quat rotation);
  glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
  glm::vec3 lossyScale() const;
  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;

  // World axes.
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  // Turns the transform so that its forward axis points along `direction`.
  void SetForward(glm::vec3 direction);

  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }

  // Turns about a world point and axis; position and facing move together.
  void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
  // Turns by Euler angles in the transform's own frame.
  void Rotate(glm::vec3 eulerDegrees);
  void Translate(glm::vec3 worldOffset) { SetPosition(position() + worldOffset); }

  // Hierarchy.
  Transform* parent() const;
  // Moves the object under `parent` (nullptr: the root of its scene). With
  // worldPositionStays the world placement is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  // A descendant by name, or by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

  // Changes are counted so that systems (trigger volumes, rendering) can tell a
  // moved transform from a still one without comparing matrices.
  uint32_t changeCount() const { return changeCount_; }
  // Tracked transforms that changed (themselves or an ancestor) are listed once
  // in ChangedTracked(), in no set order, until the consumer clears the list.
  void SetTracked(bool tracked);
  static const std::vector<Transform*>& ChangedTracked();
  static void ClearChangedTracked();
  // Room in that list for `count` transforms, made now rather than in a frame.
  static void ReserveChangedTracked(size_t count);

 private:
  friend class Lifecycle;
  void MarkDirty();
  bool Queued() const;  // listed in ChangedTracked()
  void Untrack();

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable bool dirty_ = true;  // world_ is stale
  bool tracked_ = false;
  static constexpr uint32_t kNotQueued = UINT32_MAX;
  uint32_t queuedAt_ = kNotQueued;  // place in the changed-tracked list, if Queued()
  uint32_t changeCount_ = 0;
};

}  // namespace engine
