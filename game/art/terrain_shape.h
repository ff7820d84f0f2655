// The shape of a terrain fitted to a road: flat ground under and around every
// road piece, hills rising beyond it, and an edge far enough beyond the road
// that the fog hides it. Heights are above the terrain's flat ground; points
// are world (x, z).
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/mesh_data.h"

namespace halvick::art {

// The ground a road piece covers, as a rectangle on the ground plane.
struct TerrainFootprint {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  friend bool operator==(const TerrainFootprint&, const TerrainFootprint&) = default;
};

struct TerrainShape {
  std::vector<TerrainFootprint> footprints;
  float flatWidth = 40.0f;  // flat ground this far from every footprint
  float riseWidth = 25.0f;  // over which the hills then rise
  float reach = 150.0f;     // the terrain ends this far beyond the footprints' bounds
  float cellSize = 4.0f;    // grid spacing; grows on very long roads to bound the mesh

  // Bounds of the terrain: the footprints' bounds grown by `reach`.
  glm::vec2 Min() const;
  glm::vec2 Max() const;
  bool Covers(glm::vec2 point) const;
  // Height above the flat ground: 0 within `flatWidth` of a footprint.
  float Height(glm::vec2 point) const;
};

// Ground of terrain `variant` (see MakeTerrainTexture) over the shape's
// bounds, with its vertices relative to `origin` (the terrain object's world
// x and z). Without footprints, an empty mesh.
engine::MeshData MakeFittedTerrainMesh(int variant, const TerrainShape& shape, glm::vec2 origin);

}  // namespace halvick::art
