// The centre line of a level's path as the path follower travels it: straight
// runs from waypoint to waypoint and quarter circles about a turn centre where
// a waypoint has one. Points on the road are described by how far along the
// line they lie (`along`, world units from the start) and how far to its right
// (`lateral`, the player's steering axis).
#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace autopilot {

struct PathPoint {
  glm::vec3 position{0.0f};
  std::optional<glm::vec3> turnCentre;  // world position of the waypoint's "Pivot" child
};

struct TrackCoordinates {
  float along = 0.0f;
  float lateral = 0.0f;
  int sample = 0;  // nearest sample, a hint for the next look-up nearby
};

class PathTrack {
 public:
  // Samples `spacing` units apart (about), following the follower's rules.
  explicit PathTrack(const std::vector<PathPoint>& points, float spacing = 0.25f);

  float length() const { return samples_.empty() ? 0.0f : samples_.back().along; }
  bool empty() const { return samples_.size() < 2; }

  // The nearest point of the line to `world` (ignoring height). With a hint,
  // only samples within `window` of it are searched.
  TrackCoordinates Project(glm::vec3 world, int hint = -1, int window = 80) const;
  // The world point at `along` and `lateral` (at road height), and the line's facing there.
  glm::vec3 PointAt(float along, float lateral) const;
  glm::vec3 ForwardAt(float along) const;

 private:
  struct Sample {
    glm::vec3 position;
    glm::vec3 forward;
    float along;
  };
  void Add(glm::vec3 position, glm::vec3 forward);
  int IndexAt(float along) const;

  std::vector<Sample> samples_;
  float widest_ = 0.0f;  // the largest gap between neighbouring samples
};

}  // namespace autopilot
