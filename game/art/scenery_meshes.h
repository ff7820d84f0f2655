// Meshes of the scenery around the road: the terrain, trees, rocks and clouds.
// Faceted (flat normals) for the low-poly look and coloured through vertex
// colours. Each stands on y = 0 (clouds: centred) with +Y up.
#pragma once

#include <glm/vec2.hpp>

#include "engine/render/mesh_data.h"
#include "game/art/world_textures.h"  // kTerrainVariantCount

namespace halvick::art {

inline constexpr int kTreeVariantCount = 6;   // pine, round, blossom, snowy pine, dead tree, palm
inline constexpr int kRockVariantCount = 6;   // boulder, flat stone, pair, ice, lava, coral
inline constexpr int kCloudVariantCount = 3;  // puffs of 3, 4 and 5
// The terrain is shown in square tiles this wide (see engine::SplitIntoTiles):
// ten 4-unit cells, so that culling leaves out what is behind or beside the
// camera for a few dozen draw calls at most.
inline constexpr float kTerrainTileSize = 40.0f;

// Ground of terrain `variant` (meadow, autumn, sand, snow, basalt, lagoon; see MakeTerrainTexture):
// flat at y = 0 within `flatHalfWidth` of the Z axis, rolling into low hills
// beyond; `size` is the extent along X and Z. Texture coordinates repeat every
// 8 units so that the terrain texture can be tiled on it.
engine::MeshData MakeTerrainMesh(int variant, glm::vec2 size = {160.0f, 400.0f}, float flatHalfWidth = 12.0f);
// Faceted and painted like the terrain `variant`: colours by height, a little
// shade per 4-unit square of the world (`origin`: where the mesh's (0, 0) stands).
engine::MeshData PaintTerrain(int variant, engine::MeshData ground, glm::vec2 origin = glm::vec2(0.0f));
// Tree about 3 units tall, trunk base at the origin.
engine::MeshData MakeTreeMesh(int variant);
// Rock about 1 to 1.5 units across, resting on y = 0.
engine::MeshData MakeRockMesh(int variant);
// Cloud about 6 to 9 units wide, centred on the origin.
engine::MeshData MakeCloudMesh(int variant);

}  // namespace halvick::art
