#include "engine/render/frame/sky_horizon.h"

#include <glm/geometric.hpp>

namespace engine {

float HorizonHeight(const FrameView& view) {
  const glm::vec3 level{view.forward.x, 0.0f, view.forward.z};
  const float length = glm::length(level);
  // Straight down or up: the horizon is a ring around the picture, out of it.
  if (length < 1e-4f) return view.forward.y < 0.0f ? 2.0f : -1.0f;
  // A point far ahead at eye height lies on the horizon.
  const glm::vec4 p = view.viewProjection * glm::vec4(view.position + level / length * 1000.0f, 1.0f);
  if (p.w <= 0.0f) return view.forward.y < 0.0f ? 2.0f : -1.0f;
  return p.y / p.w * 0.5f + 0.5f;
}

}  // namespace engine
