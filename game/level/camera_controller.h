// The main camera's controller: keeps the camera's starting pose and puts it
// back before each level.
//
// Stand-in until the camera's own work lands: only the pose and Reset.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

class CameraController : public engine::Component {
 public:
  // Takes the pose the camera has before its first frame.
  void Start() override;
  // Back to that pose (before each rebuild).
  void Reset();

 private:
  glm::vec3 originalPosition{0.0f};  // local position
  glm::vec3 originalRotation{0.0f};  // local Euler angles
};
