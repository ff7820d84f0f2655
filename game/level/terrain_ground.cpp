/*
 * Builds the terrain mesh for a road and shows it as separate child tiles. The stored shape serves
 * both the mesh and the height queries, so the two agree after a fit.
 */
#include "game/level/terrain_ground.h"

#include <string>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_tiles.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"
#include "engine/scene/transform.h"
#include "game/art/scenery_meshes.h"

void TerrainGround::FitToRoad(const std::vector<Footprint>& footprints) {
  // Only the footprints are compared: new widths alone do not refit the ground.
  if (fitted() && footprints == shape_.footprints) return;
  shape_.footprints = footprints;
  shape_.flatWidth = flatWidth;
  shape_.riseWidth = riseWidth;
  shape_.reach = reach;
  // The shape is already stored, so heights can be asked for without a renderer.
  if (GetComponent<engine::MeshRenderer>() == nullptr) return;
  const glm::vec3 at = transform()->position();
  ShowInTiles(halvick::art::MakeFittedTerrainMesh(variant, shape_, {at.x, at.z}));
}

void TerrainGround::ShowInTiles(engine::MeshData ground) {
  // Tiles of the previous fit go first, or both grounds would show.
  for (const engine::Ref<engine::Transform>& tile : tiles_) {
    if (engine::Transform* t = tile.get()) engine::Destroy(t->gameObject());
  }
  tiles_.clear();
  auto* root = GetComponent<engine::MeshRenderer>();
  std::vector<engine::MeshData> parts = engine::SplitIntoTiles(ground, halvick::art::kTerrainTileSize);
  const std::string name = gameObject()->name() + " (fitted)";
  for (size_t i = 0; i < parts.size(); ++i) {
    engine::GameObject* go = engine::GameObject::Create(name, transform());
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::Mesh::Create(name + " " + std::to_string(i), std::move(parts[i]));
    r->SetSharedMaterial(root->sharedMaterial());
    r->castsShadow = root->castsShadow;
    tiles_.emplace_back(go->transform());
  }
  // The root keeps its renderer, whose material the next fit copies again.
  root->mesh = nullptr;
}

float TerrainGround::GroundHeight(glm::vec2 point) const {
  return transform()->position().y + shape_.Height(point);
}
