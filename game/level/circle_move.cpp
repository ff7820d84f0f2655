/*
 * Advances an angle each frame and puts the object at that angle on a circle around its starting
 * position.
 */
#include "game/level/circle_move.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/scene/transform.h"

void CircleMove::Start() { _mPivot = transform()->position(); }

void CircleMove::Update() {
  _mAngle += turnSpeed * static_cast<float>(moveDirection) * engine::Time::DeltaTime();
  moveVector = {std::cos(_mAngle) * radius + _mPivot.x, _mPivot.y, std::sin(_mAngle) * radius + _mPivot.z};
  // Facing from the position before this frame's move: v x up.
  const glm::vec3 v = transform()->position() - _mPivot;
  const glm::vec3 facing{-v.z, 0.0f, v.x};
  // On the first frame the object may still stand on its pivot; a zero vector has no direction to
  // normalize.
  if (glm::length(facing) > 0.0f) transform()->SetForward(glm::normalize(facing));
  transform()->SetPosition(moveVector);
}
