// An axis-aligned rectangle by its corners, in canvas units or screen pixels
// (both with y up).
#pragma once

#include <glm/common.hpp>

#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
  glm::vec2 min{0.0f, 0.0f};
  glm::vec2 max{0.0f, 0.0f};

  static UiRect FromPositionSize(glm::vec2 position, glm::vec2 size) { return {position, position + size}; }

  glm::vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  // Edges on the min side count as inside, edges on the max side do not, so
  // neighbouring rectangles never both hold a point.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
  UiRect Intersect(const UiRect& o) const {
    UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
    r.max = glm::max(r.max, r.min);
    return r;
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
