// An object that circles a fixed centre in the horizontal plane, facing along
// its path, whatever the game state. The centre is where the object stands
// before its first frame, so a circling piece circles where it is placed.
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

  // Takes the centre: the world position before the first frame.
  void Start() override;
  void Update() override;

  glm::vec3 Pivot() const { return _mPivot; }

 private:
  float _mAngle = 0.0f;            // radians
  glm::vec3 _mPivot{0.0f};         // the centre, taken once at start-up
};
