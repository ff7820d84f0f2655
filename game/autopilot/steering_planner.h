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
  struct Plan;  // one plan with what its offsets are worked out from
  // A feature in horizon with the places every plan meets it at.
  struct Ahead {
    const RoadFeature* feature = nullptr;
    float alongIn = 0.0f;   // the footprint's ends, not behind the player
    float alongOut = 0.0f;
    int cubesAfter = 0;     // cubes and coins the features from this one on could add at most
    int coinsAfter = 0;
  };

  // Plays the plan's `first` up to `splitAlong`, then its second from there (set after).
  Plan MakePlan(const PlayerState& player, float first, float splitAlong) const;
  // Plays ahead_[begin, end) into `out` (its cubes and coins the plan's so far),
  // stopping at a crash. False, with `out` unfinished, once the plan can no
  // longer win: its score could not pass `best` nor reach `reached`.
  bool Play(const PlayerState& player, const Plan& plan, size_t begin, size_t end, PlanOutcome& out, double best,
            double reached) const;
  // The most a plan can score from `out` on, before the steering's cost (`cubes` and `coins` still to be had).
  static double Ceiling(const PlanOutcome& out, int cubes, int coins, double steering);
  // What steering the plan's way costs.
  static double SteeringCost(const PlayerState& player, float first, float second);
  // The plan's score from its outcome and how much it steers.
  static void Score(const PlayerState& player, float first, float second, PlanOutcome& out);

  PlannerSettings settings_;
  std::vector<Ahead> ahead_;  // this choice's features in horizon, by alongMin
  std::vector<float> offsets_;
  PlanOutcome last_;
  // The plan chosen last time, tried first the next time: what it scores
  // shows early which plans cannot win. Indices into offsets_ and the splits.
  size_t lastFirst_ = 0;
  size_t lastSplit_ = 0;
  size_t lastSecond_ = 0;
};

}  // namespace autopilot
