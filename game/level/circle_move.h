// An object that circles a fixed centre in the horizontal plane, facing along
// its path, whatever the game state.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

class CircleMove : public engine::Component {
 public:
  float radius = 5.0f;
  float turnSpeed = 1.0f;          // radians per second
  glm::vec3 moveVector{0.0f};      // the position computed this frame
  int32_t moveDirection = 1;       // 1 or -1

  void Update() override;

 private:
  float _mAngle = 0.0f;            // radians
  glm::vec3 _mPivot{0.0f};         // the centre; nothing changes it
};
