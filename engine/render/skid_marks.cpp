/*
 * Each call either returns the joined mark unchanged or writes the next slot of the ring and links
 * it to the joined one. Callers pass the returned index back as the next join to continue a strip.
 * Enabling and disabling the component lists and unlists it for drawing.
 */
#include "engine/render/skid_marks.h"

#include <glm/geometric.hpp>

#include "engine/render/render_registry.h"

namespace engine {

int32_t SkidMarks::AddSkidMark(glm::vec3 point, glm::vec3 normal, int32_t join) {
  if (join >= 0 && join < kMaxMarks && marks_[static_cast<size_t>(join)].used) {
    glm::vec3 d = point - marks_[static_cast<size_t>(join)].position;
    float d2 = glm::dot(d, d);
    // Squared lengths are compared, so the limits are 0.25 and 2.5.
    if (d2 < kMinDistance * kMinDistance) return join;
    if (d2 > kMaxJoinDistanceSquared) join = -1;  // the trail jumped: start a new strip
  } else {
    join = -1;
  }

  int32_t index = next_;
  next_ = (next_ + 1) % kMaxMarks;
  if (count_ < kMaxMarks) ++count_;
  // Marks that joined the one being overwritten now start their strip.
  for (Mark& m : marks_) {
    if (m.joinedTo == index) m.joinedTo = -1;
  }
  Mark& mark = marks_[static_cast<size_t>(index)];
  mark.position = point + normal * kLift;
  mark.normal = normal;
  // Once the ring has wrapped, the mark to join can be the very slot being overwritten; linking it
  // would join the mark to itself.
  mark.joinedTo = join == index ? -1 : join;
  mark.used = true;
  glm::vec3 along{0.0f, 0.0f, 1.0f};
  if (mark.joinedTo >= 0) along = point - marks_[static_cast<size_t>(mark.joinedTo)].position + normal * kLift;
  glm::vec3 side = glm::cross(normal, along);
  // When the normal and the trail are parallel, the cross product is almost zero and cannot be
  // normalised, so the strip falls back to the x axis.
  mark.side = glm::length(side) > 1e-6f ? glm::normalize(side) * (kWidth * 0.5f) : glm::vec3(kWidth * 0.5f, 0, 0);
  ++version_;
  return index;
}

void SkidMarks::OnEnable() { RenderRegistry::Shared().Add(this); }
void SkidMarks::OnDisable() { RenderRegistry::Shared().Remove(this); }

}  // namespace engine
