// A colour as four floats (red, green, blue, alpha) in [0, 1], straight alpha.
#pragma once

#include <glm/vec4.hpp>

namespace engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  static Color FromVec4(glm::vec4 v) { return {v.x, v.y, v.z, v.w}; }
  bool operator==(const Color&) const = default;
};

}  // namespace engine
