// The twelve cube skins of the shop: a colour pair and a pattern each, and the
// texture that shows them on every face of a cube.
#pragma once

#include <glm/vec4.hpp>
#include <string_view>

#include "engine/image/image.h"

namespace halvick::art {

inline constexpr int kCubeSkinCount = 12;
inline constexpr int kCubeTextureSize = 128;

enum class CubePattern { Plain, Stripes, Dots, Checker, Gradient, Stars, Wood, Bricks, Waves, Hearts, Diamonds, Rings };

struct CubeSkin {
  std::string_view name;
  glm::vec4 primary;    // the face colour
  glm::vec4 secondary;  // the pattern colour
  CubePattern pattern;
};

// Skin `index` in [0, kCubeSkinCount); other indices wrap around.
const CubeSkin& GetCubeSkin(int index);
// Square texture of one cube face for skin `index`, with a darker rim so that
// stacked cubes read apart. `size` is clamped to [16, 512].
engine::Image MakeCubeTexture(int index, int size = kCubeTextureSize);
// Face of the cubes that walls and single blocks are built of: unlike every
// skin (a warning red with a light cross-brace), so that a wall never reads as
// cubes to pick up.
engine::Image MakeObstacleCubeTexture(int size = kCubeTextureSize);

}  // namespace halvick::art
