// The path follower: carries the player's carrier object along the level's
// waypoints by itself.
//
// Straight stretches run from waypoint to waypoint at moveSpeed; a waypoint
// with a child (its "Pivot", the turn centre) starts a quarter turn, taken at
// turnSpeed about that centre and ending at exactly 90 degrees, so a turn lasts
// the same whatever moveSpeed is. Each moving frame reports the elapsed share
// of the path to the HUD; passing the last waypoint ends the move and raises
// OnFinish once.
//
//   idle (Reset, or the path ended) -> StartMove -> moving -> idle + OnFinish
//
// While the game is not Playing the follower stands still and keeps its state.
// The first waypoint is the start point and never starts a turn: a "Pivot"
// under it is ignored, since its centre would never have been taken.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/foundation/game_enums.h"

namespace Tobrenn {

// A path point as plain data (the follower itself works on transforms).
struct Pivot {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

struct Waypoint {
  glm::vec3 position{0.0f};
  MoveType moveType = MoveType::Straigth;
  Tobrenn::Pivot pivot;
};

class WaypointMove : public engine::Component {
 public:
  static constexpr float DEFAULT_SPEED = 15.0f;  // straight speed at set-up and after ResetSpeed
  static constexpr float TURN_SPEED = 205.1754f;  // degrees per second: a quarter turn in about 0.4386 s

  float moveSpeed = DEFAULT_SPEED;  // world units per second; each speed-up raises it by 5.0
  std::vector<engine::Ref<engine::Transform>> waypoints;  // the path
  bool isMoving = false;    // on its way
  bool isTargeted = false;  // the last step reached its target

  // The end of the path; a listener connects and keeps its connection.
  engine::Event<WaypointMove>& OnFinish() { return onFinish; }
  // Replaces the path.
  void Waypoints(std::vector<engine::Ref<engine::Transform>> path) { waypoints = std::move(path); }

  // Set-up before the first frame: moveSpeed and turnSpeed.
  void Start() override;
  void Update() override;

  // Back to the start of a path: at the world origin, identity rotation.
  void Reset();
  void ResetSpeed() { moveSpeed = DEFAULT_SPEED; }
  // Heads for the second waypoint; measures the path for the progress bar.
  void StartMove();

 private:
  friend struct WaypointMoveProbe;  // tests look at a turn in progress

  // One straight step toward the target; true when it was reached.
  bool MoveForward();
  // One turning step about the current centre; true when the turn is complete.
  bool MoveCircle();

  float turnSpeed = TURN_SPEED;
  float _mMoveDelta = 0.0f;          // this frame's step: a distance, or an angle in turns
  float _mDistance = 0.0f;           // to the target at the last straight step
  int _mTargetIndex = 0;             // the waypoint being approached
  int _mDirection = 1;               // sign of the current turn's angle
  glm::vec3 _mPivot{0.0f};           // the current turn's centre
  float _mTotalTurnedAngle = 0.0f;   // degrees of the current turn
  float _mTotalTime = 0.0f;          // seconds from the first waypoint to the last but one
  float _mStartTime = 0.0f;          // game time of StartMove
  engine::Event<WaypointMove> onFinish;
};

}  // namespace Tobrenn
