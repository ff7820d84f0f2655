#include "game/autopilot/steering_planner.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace autopilot {

namespace {

constexpr float kWaterStep = 0.1f;  // seconds per cube in "Destroy"
constexpr float kHoleStep = 0.15f;  // in "DestroyHole"
constexpr int kHillCost = 4;
constexpr int kHillMinimum = 5;
constexpr float kColumnMargin = 0.25f;  // sideways error a plan must stand at a wall

int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

float Approach(float from, float to, float maxStep) {
  if (std::fabs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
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

float SteeringPlanner::LateralAt(const PlayerState& player, float first, float second, float splitAlong,
                                 float along) const {
  // Sideways units per unit travelled forward.
  const float rate = settings_.lateralSpeed / std::max(player.forwardSpeed, 1.0f);
  if (along <= splitAlong) return Approach(player.lateral, first, rate * std::max(0.0f, along - player.along));
  float atSplit = Approach(player.lateral, first, rate * std::max(0.0f, splitAlong - player.along));
  return Approach(atSplit, second, rate * (along - splitAlong));
}

PlanOutcome SteeringPlanner::Evaluate(const PlayerState& player, float first, float second, float splitAlong) const {
  PlanOutcome out;
  out.cubes = player.cubes;
  Play(player, first, second, splitAlong, 0, out);
  Score(player, first, second, out);
  return out;
}

void SteeringPlanner::Play(const PlayerState& player, float first, float second, float splitAlong, size_t begin,
                           PlanOutcome& out, size_t end) const {
  int cubes = out.cubes;
  const float hw = settings_.halfWidth;
  end = std::min(end, ahead_.size());
  for (size_t i = begin; i < end && !out.crashes; ++i) {
    const RoadFeature* f = ahead_[i];
    // The offsets at the two ends of the footprint; touching at either counts.
    float xIn = LateralAt(player, first, second, splitAlong, std::max(f->alongMin, player.along));
    float xOut = LateralAt(player, first, second, splitAlong, std::max(f->alongMax, player.along));
    auto touches = [&](float x) { return x + hw > f->lateralMin && x - hw < f->lateralMax; };
    if (!touches(xIn) && !touches(xOut)) continue;
    if (f->kind == FeatureKind::Wall) {
      // A wall's column decides, met where the player enters it. Both columns
      // within kColumnMargin count, so that a plan never rides a column's edge.
      int lost = 0;
      bool crash = false;
      for (float x : {xIn - kColumnMargin, xIn + kColumnMargin}) {
        uint32_t mask = f->masks.empty() ? 0u : f->masks[static_cast<size_t>(WallColumn(*f, x))];
        if (cubes <= 32 && ((mask >> (cubes - 1)) & 1u) != 0) crash = true;
        uint32_t low = cubes >= 32 ? ~0u : ((1u << cubes) - 1u);
        lost = std::max(lost, std::popcount(mask & low));
      }
      if (crash) {
        out.crashes = true;
        out.crashAlong = f->alongMin;
        break;
      }
      cubes -= lost;
      continue;
    }
    switch (f->kind) {
      case FeatureKind::Cube:
        cubes += PileCubes(f->height);
        break;
      case FeatureKind::Coin:
        ++out.coins;
        break;
      case FeatureKind::Magnet:
        out.coins += 3;  // worth a few coins pulled in
        break;
      case FeatureKind::Block: {
        int a = RoundHalfEven(f->height);
        if (a >= cubes) {
          out.crashes = true;
        } else {
          cubes -= a;
        }
        break;
      }
      case FeatureKind::Hill:
        if (cubes < kHillMinimum) {
          out.crashes = true;
        } else {
          cubes -= kHillCost;
        }
        break;
      case FeatureKind::Water:
      case FeatureKind::Hole: {
        // Inside while the footprint is touched: the overlap along the track.
        float inside = std::max(0.0f, f->alongMax - std::max(f->alongMin, player.along));
        if (!touches(xIn) || !touches(xOut)) inside *= 0.5f;
        float step = f->kind == FeatureKind::Water ? kWaterStep : kHoleStep;
        int lost = 1 + static_cast<int>(inside / std::max(player.forwardSpeed, 1.0f) / step);
        if (lost >= cubes) {
          out.crashes = true;
        } else {
          cubes -= lost;
        }
        break;
      }
      case FeatureKind::SpeedUp:
      case FeatureKind::Step:
      case FeatureKind::Wall:
        break;
    }
    if (out.crashes) {
      out.crashAlong = f->alongMin;
      break;
    }
  }
  out.cubes = cubes;
}

void SteeringPlanner::Score(const PlayerState& player, float first, float second, PlanOutcome& out) const {
  if (out.crashes) {
    out.score = -1e9 + static_cast<double>(out.crashAlong) * 1000.0;  // a later crash leaves room to recover
  } else {
    out.score = out.cubes * 1000.0 + out.coins * 10.0;
  }
  // Steering costs a little, and steering late costs more: moving early leaves room for error.
  out.score -= std::fabs(first - player.lateral) * 0.5 + std::fabs(second - first) * 1.0;
}

float SteeringPlanner::Choose(const PlayerState& player, const std::vector<RoadFeature>& features) {
  ahead_.clear();
  const float end = player.along + settings_.horizon;
  for (const RoadFeature& f : features) {
    if (!f.active || f.alongMax < player.along - settings_.halfWidth || f.alongMin > end) continue;
    ahead_.push_back(&f);
  }
  std::sort(ahead_.begin(), ahead_.end(),
            [](const RoadFeature* a, const RoadFeature* b) { return a->alongMin < b->alongMin; });

  const float splits[] = {player.along + settings_.horizon / 4.0f, player.along + settings_.horizon / 2.0f,
                          player.along + settings_.horizon * 0.75f};
  float best = player.lateral;
  last_ = Evaluate(player, player.lateral, player.lateral, end);
  // The features met before a split play out alike whatever the second offset:
  // each (first, split) plays them once, and each second goes on from there.
  size_t beforeSplit[std::size(splits)];
  for (size_t k = 0; k < std::size(splits); ++k) {
    size_t n = 0;
    while (n < ahead_.size() && std::max(ahead_[n]->alongMax, player.along) <= splits[k]) ++n;
    beforeSplit[k] = n;
  }
  for (float first : offsets_) {
    for (size_t k = 0; k < std::size(splits); ++k) {
      const float split = splits[k];
      PlanOutcome prefix;
      prefix.cubes = player.cubes;
      Play(player, first, first, split, 0, prefix, beforeSplit[k]);
      for (float second : offsets_) {
        PlanOutcome o = prefix;
        Play(player, first, second, split, beforeSplit[k], o);
        Score(player, first, second, o);
        if (o.score > last_.score) {
          last_ = o;
          best = first;
        }
      }
    }
  }
  return best;
}

}  // namespace autopilot
