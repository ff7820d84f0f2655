// Cuts a large mesh into square tiles on the ground plane, each to be shown
// as its own mesh, so that culling leaves out the tiles out of view instead of
// the renderer setting up all of a ground that is mostly behind or beside the
// camera.
#pragma once

#include <vector>

#include "engine/render/mesh_data.h"

namespace engine {

// Each triangle goes whole, with its corners unchanged, to the one tile that
// holds its centre's x and z, so that tiles meet without cracks or steps.
// Tiles are `tileSize` square (wider where more than 256 would span the
// mesh), counted from the mesh's smallest x and z, and come row by row (x
// fastest), empty ones left out. Within a tile, corners equal in every
// attribute become one vertex: a flat-shaded ground draws its level stretches
// from far fewer vertices.
std::vector<MeshData> SplitIntoTiles(const MeshData& mesh, float tileSize);

}  // namespace engine
