// The path follower that carries the player along the level's waypoints.
//
// Stand-in until the level world lands: only what the player uses (speed,
// start, reset and the finish listeners); it does not move.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tobrenn {

class WaypointMove : public engine::Component {
 public:
  static constexpr float DEFAULT_SPEED = 15.0f;

  float moveSpeed = DEFAULT_SPEED;
  std::vector<engine::Ref<engine::Transform>> waypoints;

  // Listeners of the end of the path; each is removed by the id it got.
  int AddFinishListener(std::function<void()> listener);
  void RemoveFinishListener(int id);
  void SetWaypoints(std::vector<engine::Ref<engine::Transform>> path) { waypoints = std::move(path); }

  void Reset();
  void ResetSpeed() { moveSpeed = DEFAULT_SPEED; }
  void StartMove() { isMoving = true; }
  bool IsMoving() const { return isMoving; }
  // Calls the finish listeners (the end of the path).
  void Finish();

 private:
  bool isMoving = false;
  int nextListenerId_ = 1;
  std::vector<std::pair<int, std::function<void()>>> onFinish;
};

}  // namespace Tobrenn
