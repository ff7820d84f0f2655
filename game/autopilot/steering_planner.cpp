#include "game/autopilot/steering_planner.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace autopilot {

namespace {

constexpr float kWaterStep = 0.1f;  // seconds per cube in "Destroy"
constexpr float kHoleStep = 0.15f;  // in "DestroyHole"
constexpr int kHillCost = 4;  // and a crash below five
constexpr float kColumnMargin = 0.25f;  // sideways error a plan must stand at a wall

int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

float Approach(float from, float to, float maxStep) {
  if (std::fabs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}

// Loses `n` cubes of the plan's stack; a crash when that is the whole stack.
void Strike(int n, PlanOutcome& out) {
  if (n >= out.cubes) {
    out.crashes = true;
  } else {
    out.cubes -= n;
  }
}

// What meeting a piece other than a wall does to the plan (`wholly`: touched at both ends of its footprint).
void Meet(const RoadFeature& f, const PlayerState& player, bool wholly, PlanOutcome& out) {
  switch (f.kind) {
    case FeatureKind::Cube:
      out.cubes += PileCubes(f.height);
      break;
    case FeatureKind::Coin:
      ++out.coins;
      break;
    case FeatureKind::Magnet:
      out.coins += 3;  // worth a few coins pulled in
      break;
    case FeatureKind::Block:
      Strike(RoundHalfEven(f.height), out);
      break;
    case FeatureKind::Hill:
      Strike(kHillCost, out);
      break;
    case FeatureKind::Water:
    case FeatureKind::Hole: {
      // Inside while the footprint is touched: the overlap along the track.
      float inside = std::max(0.0f, f.alongMax - std::max(f.alongMin, player.along));
      if (!wholly) inside *= 0.5f;
      float step = f.kind == FeatureKind::Water ? kWaterStep : kHoleStep;
      Strike(1 + static_cast<int>(inside / std::max(player.forwardSpeed, 1.0f) / step), out);
      break;
    }
    case FeatureKind::SpeedUp:
    case FeatureKind::Step:
    case FeatureKind::Wall:
      break;
  }
}

}  // namespace

int WallColumn(const RoadFeature& wall, float x) {
  if (wall.columns <= 0) return 0;
  int n = RoundHalfEven(wall.columnOffset + wall.columnSlope * x);
  return std::clamp(n + wall.columns / 2, 0, wall.columns - 1);
}

int PileCubes(float height) {
  int n = RoundHalfEven(height);
  return n < 2 ? 1 : n;
}

SteeringPlanner::SteeringPlanner(PlannerSettings settings) : settings_(settings) {
  for (float x = -settings_.maxLateral; x <= settings_.maxLateral + 1e-4f; x += settings_.grid) offsets_.push_back(x);
}

struct SteeringPlanner::Plan {
  float first = 0.0f;
  float second = 0.0f;
  float splitAlong = 0.0f;
  float from = 0.0f;       // the player's offset now
  float fromAlong = 0.0f;  // and place
  float rate = 0.0f;       // sideways units per unit forward
  float atSplit = 0.0f;    // the offset at the split

  // The player's offset at `along`.
  float LateralAt(float along) const {
    if (along <= splitAlong) return Approach(from, first, rate * std::max(0.0f, along - fromAlong));
    return Approach(atSplit, second, rate * (along - splitAlong));
  }
};

SteeringPlanner::Plan SteeringPlanner::MakePlan(const PlayerState& player, float first, float splitAlong) const {
  Plan plan;
  plan.first = first;
  plan.second = first;
  plan.splitAlong = splitAlong;
  plan.from = player.lateral;
  plan.fromAlong = player.along;
  plan.rate = settings_.lateralSpeed / std::max(player.forwardSpeed, 1.0f);
  plan.atSplit = Approach(player.lateral, first, plan.rate * std::max(0.0f, splitAlong - player.along));
  return plan;
}

PlanOutcome SteeringPlanner::Evaluate(const PlayerState& player, float first, float second, float splitAlong) const {
  PlanOutcome out;
  out.cubes = player.cubes;
  Plan plan = MakePlan(player, first, splitAlong);
  plan.second = second;
  constexpr double kNone = -std::numeric_limits<double>::infinity();
  Play(player, plan, 0, ahead_.size(), out, kNone, kNone);
  Score(player, first, second, out);
  return out;
}

double SteeringPlanner::Ceiling(const PlanOutcome& out, int cubes, int coins, double steering) {
  return (out.cubes + cubes) * 1000.0 + (out.coins + coins) * 10.0 - steering;
}

bool SteeringPlanner::Play(const PlayerState& player, const Plan& plan, size_t begin, size_t end, PlanOutcome& out,
                           double best, double reached) const {
  const float hw = settings_.halfWidth;
  const double steering = SteeringCost(player, plan.first, plan.second);
  // Whether the plan can still win, with what ahead_[next...] could add.
  auto stillOpen = [&](size_t next) {
    const double most = next >= ahead_.size()
                            ? Ceiling(out, 0, 0, steering)
                            : Ceiling(out, ahead_[next].cubesAfter, ahead_[next].coinsAfter, steering);
    return most > best && most >= reached;
  };
  if (!stillOpen(begin)) return false;
  for (size_t i = begin; i < end && !out.crashes; ++i) {
    const Ahead& a = ahead_[i];
    const RoadFeature* f = a.feature;
    // The offsets at the two ends of the footprint; touching at either counts.
    float xIn = plan.LateralAt(a.alongIn);
    float xOut = plan.LateralAt(a.alongOut);
    auto touches = [&](float x) { return x + hw > f->lateralMin && x - hw < f->lateralMax; };
    if (!touches(xIn) && !touches(xOut)) {
      // What it would have added is out of reach now.
      const bool adds = f->kind == FeatureKind::Cube || f->kind == FeatureKind::Coin || f->kind == FeatureKind::Magnet;
      if (adds && !stillOpen(i + 1)) return false;
      continue;
    }
    const int before = out.cubes;
    if (f->kind == FeatureKind::Wall) {
      // A wall's column decides, met where the player enters it. Both columns
      // within kColumnMargin count, so that a plan never rides a column's edge.
      int lost = 0;
      bool crash = false;
      for (float x : {xIn - kColumnMargin, xIn + kColumnMargin}) {
        uint32_t mask = f->masks.empty() ? 0u : f->masks[static_cast<size_t>(WallColumn(*f, x))];
        if (out.cubes <= 32 && ((mask >> (out.cubes - 1)) & 1u) != 0) crash = true;
        uint32_t low = out.cubes >= 32 ? ~0u : ((1u << out.cubes) - 1u);
        lost = std::max(lost, std::popcount(mask & low));
      }
      if (crash) {
        out.crashes = true;
        out.crashAlong = f->alongMin;
        break;
      }
      out.cubes -= lost;
    } else {
      Meet(*f, player, touches(xIn) && touches(xOut), out);
      if (out.crashes) {
        out.crashAlong = f->alongMin;
        break;
      }
    }
    if (out.cubes < before && !stillOpen(i + 1)) return false;
  }
  return true;
}

double SteeringPlanner::SteeringCost(const PlayerState& player, float first, float second) {
  // Steering costs a little, and steering late costs more: moving early leaves room for error.
  return std::fabs(first - player.lateral) * 0.5 + std::fabs(second - first) * 1.0;
}

void SteeringPlanner::Score(const PlayerState& player, float first, float second, PlanOutcome& out) {
  if (out.crashes) {
    out.score = -1e9 + static_cast<double>(out.crashAlong) * 1000.0;  // a later crash leaves room to recover
  } else {
    out.score = out.cubes * 1000.0 + out.coins * 10.0;
  }
  out.score -= SteeringCost(player, first, second);
}

float SteeringPlanner::Choose(const PlayerState& player, const std::vector<RoadFeature>& features) {
  ahead_.clear();
  const float end = player.along + settings_.horizon;
  for (const RoadFeature& f : features) {
    if (!f.active || f.alongMax < player.along - settings_.halfWidth || f.alongMin > end) continue;
    ahead_.push_back({&f, std::max(f.alongMin, player.along), std::max(f.alongMax, player.along)});
  }
  // Ties broken by place and kind, so that the plan never depends on the order the scene lists its objects in.
  std::sort(ahead_.begin(), ahead_.end(), [](const Ahead& x, const Ahead& y) {
    const RoadFeature* a = x.feature;
    const RoadFeature* b = y.feature;
    if (a->alongMin != b->alongMin) return a->alongMin < b->alongMin;
    if (a->lateralMin != b->lateralMin) return a->lateralMin < b->lateralMin;
    return a->kind < b->kind;
  });
  int cubes = 0;
  int coins = 0;
  for (size_t i = ahead_.size(); i-- > 0;) {
    const RoadFeature& f = *ahead_[i].feature;
    cubes += f.kind == FeatureKind::Cube ? PileCubes(f.height) : 0;
    coins += f.kind == FeatureKind::Coin ? 1 : f.kind == FeatureKind::Magnet ? 3 : 0;
    ahead_[i].cubesAfter = cubes;
    ahead_[i].coinsAfter = coins;
  }

  const float splits[] = {player.along + settings_.horizon / 4.0f, player.along + settings_.horizon / 2.0f,
                          player.along + settings_.horizon * 0.75f};
  float best = player.lateral;
  last_ = Evaluate(player, player.lateral, player.lateral, end);
  // Some plan scores what last time's choice scores now: plans that cannot
  // reach that are dropped early (those that tie it still play, as the first
  // of equals is kept).
  double reached = last_.score;
  if (lastFirst_ < offsets_.size() && lastSecond_ < offsets_.size() && lastSplit_ < std::size(splits)) {
    reached = std::max(reached, Evaluate(player, offsets_[lastFirst_], offsets_[lastSecond_], splits[lastSplit_]).score);
  }
  // The features met before a split play out alike whatever the second offset,
  // and alike for every later split: each first plays them once, split by
  // split, and each second goes on from there. Plans that can no longer beat
  // the best so far are dropped as soon as that shows.
  size_t beforeSplit[std::size(splits)];
  for (size_t k = 0; k < std::size(splits); ++k) {
    size_t n = 0;
    while (n < ahead_.size() && ahead_[n].alongOut <= splits[k]) ++n;
    beforeSplit[k] = n;
  }
  for (size_t i = 0; i < offsets_.size(); ++i) {
    const float first = offsets_[i];
    PlanOutcome prefix;
    prefix.cubes = player.cubes;
    size_t played = 0;
    for (size_t k = 0; k < std::size(splits); ++k) {
      Plan plan = MakePlan(player, first, splits[k]);
      if (!Play(player, plan, played, beforeSplit[k], prefix, last_.score, reached)) break;
      played = beforeSplit[k];
      for (size_t j = 0; j < offsets_.size(); ++j) {
        plan.second = offsets_[j];
        PlanOutcome o = prefix;
        if (!Play(player, plan, played, ahead_.size(), o, last_.score, reached)) continue;
        Score(player, first, plan.second, o);
        if (o.score > last_.score) {
          last_ = o;
          best = first;
          lastFirst_ = i;
          lastSplit_ = k;
          lastSecond_ = j;
        }
      }
    }
  }
  return best;
}

}  // namespace autopilot
