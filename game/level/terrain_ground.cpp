#include "game/level/terrain_ground.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

void TerrainGround::FitToRoad(const std::vector<Footprint>& footprints) {
  if (fitted() && footprints == shape_.footprints) return;
  shape_.footprints = footprints;
  shape_.flatWidth = flatWidth;
  shape_.riseWidth = riseWidth;
  shape_.reach = reach;
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) return;
  const glm::vec3 at = transform()->position();
  renderer->mesh = engine::Mesh::Create(gameObject()->name() + " (fitted)",
                                        halvick::art::MakeFittedTerrainMesh(variant, shape_, {at.x, at.z}));
}

float TerrainGround::GroundHeight(glm::vec2 point) const {
  return transform()->position().y + shape_.Height(point);
}
