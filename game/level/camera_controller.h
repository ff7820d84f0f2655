// The main camera's controller. The camera hangs under an object that travels
// the path with the player, so following needs no code here: the controller
// keeps the camera's starting pose, puts it back before each level, and after a
// won level slowly orbits the camera around the player.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

class CameraController : public engine::Component {
 public:
  // Set in the scene: the centre of the orbit after a win.
  engine::Ref<engine::Transform> followTarget;
  // Orbit speed in degrees per second.
  float rotateSpeed = 20.0f;

  // Takes the pose the camera has before its first frame.
  void Start() override;
  // After a win (state Finish, IsWin) turns about the target's world position.
  void LateUpdate() override;

  // Back to the pose taken before the first frame (before each rebuild).
  void Reset();

  glm::vec3 OriginalPosition() const { return originalPosition; }
  glm::vec3 OriginalRotation() const { return originalRotation; }

 private:
  glm::vec3 originalPosition{0.0f};  // local position
  glm::vec3 originalRotation{0.0f};  // local Euler angles
};
