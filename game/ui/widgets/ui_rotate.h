// Turns its object steadily in its own space: each frame by the Euler angles
// rotateAxis x speed x frame time (degrees). Axis (0, 0, 2) at speed 30 turns
// 60 degrees a second about the forward axis.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

class UIRotate : public engine::Component {
 public:
  glm::vec3 rotateAxis{0.0f, 1.0f, 0.0f};  // scaled by speed
  float speed = 30.0f;                     // degrees a second

  void Update() override;
};
