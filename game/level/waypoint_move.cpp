/*
 * Moves its object along a list of waypoints, one step per frame. Update picks a straight or a
 * turning step by the waypoint behind the target, and when a step arrives it prepares the next
 * turn or facing and advances the target index. The path has to be set before StartMove, which
 * measures it for the progress report.
 */
#include "game/level/waypoint_move.h"

#include <cstddef>

#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "game/level/game_controller.h"
#include "game/level/move_towards.h"
#include "game/ui/ui_controller.h"

namespace Tobrenn {

namespace {

constexpr float kFacingEpsilon = 1e-4f;  // world units

constexpr float kQuarterTurn = 90.0f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

// Overwrites a speed set before the first frame.
void WaypointMove::Start() {
  moveSpeed = DEFAULT_SPEED;
  turnSpeed = TURN_SPEED;
}

void WaypointMove::Reset() {
  _mTotalTime = 0.0f;
  _mStartTime = 0.0f;
  _mTargetIndex = 0;
  _mDirection = 1;
  _mTotalTurnedAngle = 0.0f;
  transform()->SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void WaypointMove::StartMove() {
  isTargeted = false;
  _mTargetIndex = 1;
  const size_t count = waypoints.size();
  if (count > 2) {
    // From the first waypoint to the last but one ("Destination"); the bonus
    // stretch to the last is not counted.
    float length = 0.0f;
    for (size_t i = 0; i + 2 < count; ++i) {
      const engine::Transform* from = waypoints[i].get();
      const engine::Transform* to = waypoints[i + 1].get();
      if (from != nullptr && to != nullptr) length += glm::distance(from->position(), to->position());
    }
    // 30 + 45 units at 15 units per second give 5 seconds. Turns count by the straight line
    // between their waypoints.
    _mTotalTime = length / moveSpeed;
  }
  _mStartTime = static_cast<float>(engine::Time::GameTime());
  isMoving = true;
}

void WaypointMove::Update() {
  if (!isMoving) return;
  const GameController* controller = GameController::Instance();
  if (controller == nullptr || controller->state != GameState::Playing) return;

  // The index runs past the end once the last waypoint is reached, so the finish comes on the
  // following frame. The flag is cleared before the listeners run, so one of them may start a new
  // move.
  if (_mTargetIndex >= static_cast<int>(waypoints.size())) {
    isMoving = false;
    if (onFinish.ListenerCount() > 0) onFinish.Invoke();
    return;
  }

  // The waypoint behind the target starts a turn when it carries a centre;
  // the first waypoint never does.
  const engine::Transform* behind = _mTargetIndex >= 2 ? waypoints[_mTargetIndex - 1].get() : nullptr;
  const bool reached = behind != nullptr && behind->childCount() > 0 ? MoveCircle() : MoveForward();
  isTargeted = reached;
  if (reached) {
    _mTotalTurnedAngle = 0.0f;
    if (const engine::Transform* target = waypoints[_mTargetIndex].get()) {
      if (target->childCount() == 0) {
        const glm::vec3 toTarget = target->position() - transform()->position();
        // Standing on the target keeps the facing; so does a rounding-sized gap,
        // which would otherwise point the follower anywhere (even backwards).
        if (glm::dot(toTarget, toTarget) > kFacingEpsilon * kFacingEpsilon) transform()->SetForward(toTarget);
      } else {
        const engine::Transform* centre = target->GetChild(0);
        _mPivot = centre->position();
        // The side on which the centre lies sets the sign: local x -5 gives -1, local x 5 gives 1.
        _mDirection = centre->localPosition().x < 0.0f ? -1 : 1;
      }
    }
    ++_mTargetIndex;
  }

  // A path of two waypoints or fewer is not measured; a zero total reports nothing and is never
  // divided by.
  if (_mTotalTime > 0.0f) {
    if (UIController* ui = UIController::Instance()) {
      ui->CompletePercent((static_cast<float>(engine::Time::GameTime()) - _mStartTime) / _mTotalTime);
    }
  }
}

bool WaypointMove::MoveForward() {
  _mMoveDelta = engine::Time::DeltaTime() * moveSpeed;
  const engine::Transform* target = waypoints[_mTargetIndex].get();
  if (target == nullptr) return true;  // a destroyed waypoint is passed over
  const glm::vec3 goal = target->position();
  const float d = glm::distance(transform()->position(), goal);
  _mDistance = d;
  // The last step lands exactly on the waypoint, so errors do not build up: with a step of 0.25
  // and a gap of 0.1, the object moves 0.1.
  if (d < _mMoveDelta) {
    transform()->SetPosition(goal);
    return true;
  }
  transform()->SetPosition(Halvick::MoveTowards(transform()->position(), goal, moveSpeed * engine::Time::DeltaTime()));
  return false;
}

bool WaypointMove::MoveCircle() {
  _mMoveDelta = turnSpeed * engine::Time::DeltaTime();
  // The last step is cut to fit: after 88 degrees a step of 3.4 turns only 2, so the turn ends at
  // 90.
  if (_mMoveDelta + _mTotalTurnedAngle > kQuarterTurn) {
    transform()->RotateAround(_mPivot, kUp, (kQuarterTurn - _mTotalTurnedAngle) * static_cast<float>(_mDirection));
    return true;
  }
  transform()->RotateAround(_mPivot, kUp, _mMoveDelta * static_cast<float>(_mDirection));
  _mTotalTurnedAngle += _mMoveDelta;
  return false;
}

}  // namespace Tobrenn
