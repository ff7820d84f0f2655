// A point moved toward a target by at most a given distance, never past it.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Tobrenn::Halvick {

// The target itself once it is within `maxDistance`.
inline glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
  const glm::vec3 offset = target - current;
  const float distance = glm::length(offset);
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + offset / distance * maxDistance;
}

}  // namespace Tobrenn::Halvick
