// Textures of the world: the road variants, water, terrain ground, and the
// sky's colour sets with their gradient.
#pragma once

#include <glm/vec4.hpp>
#include <span>

#include "engine/image/image.h"

namespace halvick::art {

inline constexpr int kRoadTextureCount = 6;
inline constexpr int kTerrainVariantCount = 6;  // meadow, autumn, sand, snow, basalt, lagoon

// Road surface, 128 wide (across the road, kerbs at both sides) by 256 long;
// repeats seamlessly along v. `variant` wraps into [0, kRoadTextureCount).
engine::Image MakeRoadTexture(int variant);
// The finish line across the road: a checkered band, 128 x 32, two rows of
// squares; lay it with u across the road.
engine::Image MakeFinishLineTexture();
// Water surface, 128 x 128, seamless both ways.
engine::Image MakeWaterTexture();
// Ground of a terrain variant (meadow, autumn, sand), 128 x 128, seamless.
engine::Image MakeTerrainTexture(int variant);

// Raised ground (hills, slopes), 64 x 64, seamless, light so that vertex
// colours tint it: layered earth with pebbles.
engine::Image MakeRaisedGroundTexture();

// A hole in the road, 64 x 64, for a flat quad seen from behind (row 0 the
// far edge): the far wall in layered earth, a dark floor, shaded side walls.
engine::Image MakeHoleTexture();

// Colours of one sky: the zenith and the horizon.
struct SkyColors {
  glm::vec4 top;
  glm::vec4 bottom;
};
// The sky sets to choose from (at least four).
std::span<const SkyColors> SkyColorSets();
// A vertical gradient strip 4 wide, top colour in row 0, for a sky dome or a
// full-screen backdrop.
engine::Image MakeSkyTexture(const SkyColors& sky, int height = 128);

}  // namespace halvick::art
