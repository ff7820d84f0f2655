// A spinning object: turns in its own frame by rotateAxis x speed degrees per
// second while a level is played, or always with forceRotate.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

class Rotator : public engine::Component {
 public:
  glm::vec3 rotateAxis{0.0f, 1.0f, 0.0f};
  float speed = 30.0f;  // degrees per second
  bool forceRotate = false;  // spin also on the menu and the finish screen

  void Update() override;
};
