#include "game/autopilot/path_track.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace autopilot {

namespace {

// Room left for rounding when samples are passed over as too far.
constexpr float kSkipMargin = 0.05f;

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

glm::vec3 RightOf(glm::vec3 forward) { return {forward.z, 0.0f, -forward.x}; }

// A positive angle about the up axis turns +Z toward +X.
glm::vec3 TurnAbout(glm::vec3 point, glm::vec3 centre, float degrees) {
  glm::quat q = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
  return centre + q * (point - centre);
}

}  // namespace

PathTrack::PathTrack(const std::vector<PathPoint>& points, float spacing) {
  if (points.size() < 2) return;
  glm::vec3 position = Flat(points[0].position);
  glm::vec3 forward{0.0f, 0.0f, 1.0f};  // the follower starts facing +Z
  {
    glm::vec3 toFirst = Flat(points[1].position) - position;
    if (glm::length(toFirst) > 1e-4f) forward = glm::normalize(toFirst);
  }
  Add(position, forward);
  for (size_t target = 1; target < points.size(); ++target) {
    const PathPoint& behind = points[target - 1];
    if (target >= 2 && behind.turnCentre) {
      // A quarter turn about the centre taken on arrival at the waypoint behind.
      glm::vec3 centre = Flat(*behind.turnCentre);
      glm::vec3 local = position - centre;
      float side = glm::dot(centre - position, RightOf(forward));
      float direction = side < 0.0f ? -1.0f : 1.0f;
      float radius = glm::length(local);
      int steps = std::max(4, static_cast<int>(std::ceil(radius * 1.5707963f / spacing)));
      glm::vec3 start = position;
      for (int i = 1; i <= steps; ++i) {
        float angle = 90.0f * direction * static_cast<float>(i) / static_cast<float>(steps);
        position = TurnAbout(start, centre, angle);
        glm::quat q = glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 1.0f, 0.0f));
        Add(position, glm::normalize(q * forward));
      }
      forward = samples_.back().forward;
    } else {
      glm::vec3 goal = Flat(points[target].position);
      glm::vec3 run = goal - position;
      float distance = glm::length(run);
      if (distance < 1e-4f) continue;
      glm::vec3 direction = run / distance;
      int steps = std::max(1, static_cast<int>(std::ceil(distance / spacing)));
      for (int i = 1; i <= steps; ++i) Add(position + run * (static_cast<float>(i) / static_cast<float>(steps)), direction);
      position = goal;
      // Arriving at a plain waypoint the follower turns to face the next one.
      if (target + 1 < points.size() && !points[target].turnCentre) {
        glm::vec3 next = Flat(points[target + 1].position) - position;
        if (glm::length(next) > 1e-4f) forward = glm::normalize(next);
      } else {
        forward = direction;
      }
    }
  }
}

void PathTrack::Add(glm::vec3 position, glm::vec3 forward) {
  float along = samples_.empty() ? 0.0f : samples_.back().along + glm::length(position - samples_.back().position);
  if (!samples_.empty()) widest_ = std::max(widest_, along - samples_.back().along);
  samples_.push_back({position, forward, along});
}

TrackCoordinates PathTrack::Project(glm::vec3 world, int hint, int window) const {
  TrackCoordinates out;
  if (samples_.empty()) return out;
  const glm::vec3 flat = Flat(world);
  int first = 0;
  int last = static_cast<int>(samples_.size()) - 1;
  if (hint >= 0) {
    first = std::max(first, hint - window);
    last = std::min(last, hint + window);
  }
  auto distance = [&](int i) {
    glm::vec3 d = flat - samples_[static_cast<size_t>(i)].position;
    return d.x * d.x + d.z * d.z;
  };
  // The nearest sample, the first of equals. The hint's sample is measured
  // first; from each sample measured, those the line cannot bring nearer than
  // the best so far are passed over: a sample `a` further along is at least
  // (distance here) - a away, as the line between them is no shorter than
  // their distance.
  int bestIndex = std::clamp(hint, first, last);
  float best = distance(bestIndex);
  float bestRoot = std::sqrt(best);
  for (int i = first; i <= last;) {
    const float here = distance(i);
    if (here < best || (here == best && i < bestIndex)) {
      best = here;
      bestIndex = i;
      bestRoot = std::sqrt(best);
    }
    const float at = samples_[static_cast<size_t>(i)].along;
    const float reach = at + (std::sqrt(here) - bestRoot - kSkipMargin);
    ++i;
    // No two neighbours lie further apart than widest_: the k-th sample on lies within k * widest_.
    if (widest_ > 0.0f && reach - at > 2.0f * widest_) i += static_cast<int>((reach - at) / widest_) - 2;
    while (i <= last && samples_[static_cast<size_t>(i)].along < reach) ++i;
  }
  const Sample& s = samples_[static_cast<size_t>(bestIndex)];
  const glm::vec3 d = flat - s.position;
  out.along = s.along + glm::dot(d, s.forward);
  out.lateral = glm::dot(d, RightOf(s.forward));
  out.sample = bestIndex;
  return out;
}

int PathTrack::IndexAt(float along) const {
  auto it = std::lower_bound(samples_.begin(), samples_.end(), along,
                             [](const Sample& s, float value) { return s.along < value; });
  if (it == samples_.end()) return static_cast<int>(samples_.size()) - 1;
  return static_cast<int>(it - samples_.begin());
}

glm::vec3 PathTrack::PointAt(float along, float lateral) const {
  if (samples_.empty()) return glm::vec3(0.0f);
  const Sample& s = samples_[static_cast<size_t>(IndexAt(along))];
  return s.position + s.forward * (along - s.along) + RightOf(s.forward) * lateral;
}

glm::vec3 PathTrack::ForwardAt(float along) const {
  if (samples_.empty()) return {0.0f, 0.0f, 1.0f};
  return samples_[static_cast<size_t>(IndexAt(along))].forward;
}

}  // namespace autopilot
