// The terrain under the road: fitted to each level's road so that flat ground
// lies under every road piece, however far the road runs and whichever way it
// turns, with hills rising beyond. The component sits on the terrain
// template's root beside its MeshRenderer. A fit shows the ground in tiles,
// children of the root with the root renderer's material, so that culling
// leaves out those out of view; the root renderer then shows nothing. The
// terrain object is neither turned nor scaled.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/art/terrain_shape.h"

class TerrainGround : public engine::Component {
 public:
  using Footprint = halvick::art::TerrainFootprint;

  int32_t variant = 0;      // the look (meadow, autumn, sand)
  float flatWidth = 60.0f;  // flat ground this far from the road
  float riseWidth = 25.0f;  // over which the hills rise
  float reach = 150.0f;     // how far the terrain runs on beyond the road

  // Reshapes the ground for a road covering `footprints` (world x and z); the
  // same road again changes nothing.
  void FitToRoad(const std::vector<Footprint>& footprints);

  // Whether the ground reaches world point (x, z), and its world height there.
  bool Covers(glm::vec2 point) const { return shape_.Covers(point); }
  float GroundHeight(glm::vec2 point) const;
  bool fitted() const { return !shape_.footprints.empty(); }
  // The tiles the fitted ground is shown in (children of this object).
  const std::vector<engine::Ref<engine::Transform>>& tiles() const { return tiles_; }

 private:
  void ShowInTiles(engine::MeshData ground);

  halvick::art::TerrainShape shape_;
  std::vector<engine::Ref<engine::Transform>> tiles_;
};
