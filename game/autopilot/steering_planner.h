// The autopilot's choice of where to steer: it tries short plans (head for one
// sideways offset, then from a split point for another), plays each forward
// through the features ahead with the stack's rules, and keeps the plan that
// ends with the tallest stack without a crash, more coins breaking ties, less
// steering breaking the rest. Plain logic on plain data; the scene is read
// elsewhere (autopilot.h).
#pragma once

#include <cstddef>
#include <vector>

#include "game/autopilot/road_feature.h"

namespace autopilot {

struct PlayerState {
  float along = 0.0f;       // the follower's place on the track
  float lateral = 0.0f;     // the player's offset, -2..2
  int cubes = 1;            // the stack
  float forwardSpeed = 15.0f;
};

struct PlannerSettings {
  float horizon = 30.0f;          // units ahead that are looked at
  float maxLateral = 2.0f;        // steering limit either side
  float lateralSpeed = 12.0f;     // units per second the bot moves sideways at most
  float halfWidth = 0.45f;        // of the player's trigger collider
  float grid = 0.25f;             // spacing of the offsets tried
};

struct PlanOutcome {
  bool crashes = false;
  float crashAlong = 0.0f;  // where, when it crashes
  int cubes = 0;            // at the end of the horizon
  int coins = 0;
  double score = 0.0;
};

class SteeringPlanner {
 public:
  explicit SteeringPlanner(PlannerSettings settings = {});

  // The offset to head for now. `features` may be in any order; inactive ones are skipped.
  float Choose(const PlayerState& player, const std::vector<RoadFeature>& features);
  // What holding a plan would give: head for `first`, from `splitAlong` on for `second`.
  PlanOutcome Evaluate(const PlayerState& player, float first, float second, float splitAlong) const;

  const PlanOutcome& lastOutcome() const { return last_; }
  const PlannerSettings& settings() const { return settings_; }

 private:
  // The player's offset at `along` under the plan.
  float LateralAt(const PlayerState& player, float first, float second, float splitAlong, float along) const;
  // Plays ahead_[begin, end) into `out` (its cubes the stack so far), stopping at a crash.
  void Play(const PlayerState& player, float first, float second, float splitAlong, size_t begin, PlanOutcome& out,
            size_t end = static_cast<size_t>(-1)) const;
  // The plan's score from its outcome and how much it steers.
  void Score(const PlayerState& player, float first, float second, PlanOutcome& out) const;

  PlannerSettings settings_;
  std::vector<const RoadFeature*> ahead_;  // this choice's features in horizon, by alongMin
  std::vector<float> offsets_;
  PlanOutcome last_;
};

}  // namespace autopilot
