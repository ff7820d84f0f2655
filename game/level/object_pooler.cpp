#include "game/level/object_pooler.h"

#include "engine/render/mesh_renderer.h"
#include "engine/resource/instantiate.h"
#include "engine/scene/scene_queries.h"
#include "game/foundation/placeholder_calls.h"

engine::GameObject* ObjectPooler::GetCube() {
  engine::GameObject* cube = engine::Instantiate(cubePrefab);
  if (cube == nullptr) return nullptr;
  auto* renderer = cube->GetComponent<engine::MeshRenderer>();
  if (auto material = GetCurrentCubeMaterial(); renderer != nullptr && material != nullptr) renderer->SetMaterial(material);
  cubeList.push_back(cube);
  return cube;
}
std::shared_ptr<engine::Material> ObjectPooler::GetCurrentCubeMaterial() { return nullptr; }
engine::GameObject* ObjectPooler::GetCoin() { return nullptr; }
engine::GameObject* ObjectPooler::GetCollectablePrefab(Tobrenn::Halvick::CollectableType /*type*/) { return nullptr; }
engine::GameObject* ObjectPooler::GetDestinationSegment() { return nullptr; }
void ObjectPooler::CLear() {
  PlaceholderCalls::Record("ObjectPooler.CLear");
  for (const auto& cube : cubeList) engine::Destroy(cube);
  cubeList.clear();
}
