/*
 * Makes the objects that level building and play ask for, mostly as a new prefab instance per
 * call. Only cubes are tracked: GetCube lists each one and CLear destroys those still present.
 * Their skin comes from the shop catalogue, loaded on first use, through a material cache indexed
 * like the catalogue's cube items.
 */
#include "game/level/object_pooler.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resource/instantiate.h"
#include "engine/resource/resources.h"
#include "engine/scene/scene_queries.h"
#include "game/data/database_loader.h"

using Tobrenn::Halvick::CollectableType;

namespace {

bool IsGone(const engine::Ref<engine::GameObject>& ref) {
  // Destruction is deferred, so a reference can still resolve to an object already on its way out;
  // both tests are needed.
  const engine::GameObject* object = ref.get();
  return object == nullptr || object->IsDestroyRequested();
}

engine::RectTransform* RectOf(engine::GameObject* object) {
  return object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void ObjectPooler::Awake() {
  cubeList.clear();
  coinList.clear();
}

std::shared_ptr<const ShopConfig> ObjectPooler::LoadCatalogue(std::string_view path) {
  // When the catalogue does not load, one shared set of built-in items stands in, so callers need
  // no null check.
  if (auto catalogue = engine::Resources::Load<::ShopConfig>(path)) return catalogue;
  static const auto kDefaultItems = std::make_shared<const ::ShopConfig>(::ShopConfig::DefaultItems());
  return kDefaultItems;
}

const ShopConfig& ObjectPooler::ShopConfig() {
  if (shopConfig == nullptr) shopConfig = LoadCatalogue(::ShopConfig::RESOURCE_PATH);
  return *shopConfig;
}

// [SECTION] Cubes

std::shared_ptr<engine::Material> ObjectPooler::CubeMaterial(int index) {
  const auto& items = ShopConfig().cubeItems;
  // An index outside the catalogue gives no material, and callers must expect null.
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
  // Both vectors run parallel to cubeItems; a different item count discards everything cached and
  // allows new attempts.
  if (_cubeMaterials.size() != items.size()) {
    _cubeMaterials.assign(items.size(), nullptr);
    _cubeMaterialTried.assign(items.size(), false);
  }
  const size_t i = static_cast<size_t>(index);
  // The tried flag makes a failed load happen and be logged once, not again for every cube made.
  if (_cubeMaterials[i] == nullptr && !_cubeMaterialTried[i]) {
    _cubeMaterialTried[i] = true;
    // Materials are shared; a renderer copies its own on first change.
    _cubeMaterials[i] = std::const_pointer_cast<engine::Material>(engine::Resources::Load<engine::Material>(items[i].mat));
    if (_cubeMaterials[i] == nullptr) {
      engine::Log::Error("ObjectPooler: cube skin \"" + items[i].code + "\" names no material \"" + items[i].mat +
                         "\"");
    }
  }
  return _cubeMaterials[i];
}

std::shared_ptr<engine::Material> ObjectPooler::GetCurrentCubeMaterial() {
  DatabaseLoader* loader = DatabaseLoader::Instance();
  // Without a loader the first skin in the catalogue is used.
  return CubeMaterial(loader != nullptr ? loader->PlayerData().CurrentCube() : 0);
}

namespace {
constexpr size_t kCubeListRoom = 256;
}  // namespace

engine::GameObject* ObjectPooler::GetCube() {
  engine::GameObject* cube = engine::Instantiate(cubePrefab);
  if (cube == nullptr) return nullptr;
  if (auto* renderer = cube->GetComponent<engine::MeshRenderer>()) renderer->SetMaterial(GetCurrentCubeMaterial());
  // Cubes the player spends are destroyed long before the next CLear; drop
  // them whenever the list would grow, so it stays within twice the live count.
  if (cubeList.size() == cubeList.capacity()) std::erase_if(cubeList, IsGone);
  cubeList.emplace_back(cube);
  return cube;
}

void ObjectPooler::CLear() {
  for (const auto& ref : cubeList) {
    if (!IsGone(ref)) engine::Destroy(ref.get());
  }
  cubeList.clear();
  // Clearing keeps the capacity, so this allocates only while there is room for fewer than 256. At
  // a capacity of exactly 256, the 257th GetCube prunes gone cubes before adding its own.
  cubeList.reserve(kCubeListRoom);  // the stack a level can build, without growing in play
}

// [SECTION] Other objects

engine::RectTransform* ObjectPooler::GetPopupText() { return RectOf(engine::Instantiate(popupTextPrefab)); }

engine::RectTransform* ObjectPooler::GetPopupCoin() { return RectOf(engine::Instantiate(popupCoinPrefab)); }

engine::GameObject* ObjectPooler::GetCoin() { return engine::Instantiate(coinPrefab); }

engine::GameObject* ObjectPooler::GetCollectablePrefab(CollectableType type) {
  switch (type) {
    case CollectableType::SpeedUp:
      return engine::Instantiate(speedPrefab);
    case CollectableType::Magnet:
      return engine::Instantiate(magnetPrefab);
    default:
      return nullptr;
  }
}

engine::GameObject* ObjectPooler::GetDestinationSegment() {
  // SetupScene clears the road group before asking, so a segment placed there by the last build
  // already counts as gone and a new instance is made instead of reusing one about to vanish.
  if (!IsGone(destinationSegment)) return destinationSegment.get();
  return engine::Instantiate(destinationSegPrefab);
}
