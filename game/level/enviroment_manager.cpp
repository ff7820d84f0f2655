/*
 * GenerateEnviroment rebuilds the surroundings, while UpdateDercoPosition reuses the decoration
 * already standing; both work on the same list of pieces and the same remembered template index.
 * Terrain is the exception in a rebuild: it is replaced only when the set's name differs from the
 * last one. The road's footprints are stored too, so FitTerrain works whether it is called before
 * or after the terrain is made.
 */
#include "game/level/enviroment_manager.h"

#include <algorithm>
#include <array>

#include <glm/vec2.hpp>

#include "engine/core/random.h"
#include "engine/render/render_settings.h"
#include "engine/resource/instantiate.h"
#include "engine/resource/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"

namespace Tobrenn::Halvick {

namespace {

// (x, z) of the default layout's four pieces, in the order made.
constexpr std::array<glm::vec2, 4> kDefaultDercoSpots = {{{-30.0f, 60.0f}, {30.0f, 120.0f}, {-30.0f, 180.0f},
                                                          {30.0f, 240.0f}}};

// A piece moved to a placement keeps its own height.
void Place(engine::Transform* piece, const TransformInfo& p) {
  piece->SetPositionAndRotation({p.position.x, piece->position().y, p.position.z}, engine::EulerToQuat(p.rotation));
  piece->SetLocalScale(p.scale);
}

// The upper bound is exclusive: a count of 3 gives 0, 1 or 2. Callers rule out an empty list
// first.
int RandomIndex(size_t count) { return engine::Random::Range(0, static_cast<int>(count)); }

}  // namespace

void EnviromentManager::Awake() {
  _mDercoCached = {};
  // No drawn index equals -1, so the first draw is accepted as it comes.
  lastDercoIndex = -1;
  lastEnviroment = "";
}

void EnviromentManager::ChangeSky() {
  if (skyboxList.empty()) return;
  const std::shared_ptr<engine::Material>& sky = skyboxList[static_cast<size_t>(RandomIndex(skyboxList.size()))];
  engine::RenderSettings::SetSkybox(sky);
  // The far ground fades into the sky's horizon, so that hills meet the sky
  // without a seam of another colour.
  if (sky != nullptr && sky->shader == engine::ShaderKind::Sky) {
    // The current start and end are passed back in, so only the fog's colour changes.
    engine::RenderSettings::SetFog(sky->secondaryColor, engine::RenderSettings::fogStart(),
                                   engine::RenderSettings::fogEnd());
  }
}

void EnviromentManager::Clear() {
  for (const auto& piece : _mDercoCached) {
    if (piece != nullptr) engine::Destroy(piece->gameObject());
  }
  if (cloudObject != nullptr) engine::Destroy(cloudObject->gameObject());
  // Emptied so that the next pieces count from index 0, which is how UpdateDercoPosition pairs
  // them with placements.
  _mDercoCached.clear();
}

// Gives none both when the template does not load and when no object comes of it; callers skip
// that piece and go on.
engine::Transform* EnviromentManager::MakePiece(const TemplatePath& path) {
  std::shared_ptr<const engine::Template> original = engine::Resources::LoadTemplate(path);
  if (original == nullptr) return nullptr;
  engine::GameObject* piece = engine::Instantiate(original.get(), transform());
  return piece != nullptr ? piece->transform() : nullptr;
}

void EnviromentManager::GenerateEnviroment(const std::shared_ptr<const EnviromentSetting>& enviroment,
                                           const std::vector<TransformInfo>& dercoObjects) {
  Clear();
  ChangeSky();
  if (!cloudPrefabs.empty()) {
    engine::GameObject* cloud =
        engine::Instantiate(cloudPrefabs[static_cast<size_t>(RandomIndex(cloudPrefabs.size()))], transform());
    cloudObject = cloud != nullptr ? cloud->transform() : nullptr;
  }

  const EnviromentSetting* set = enviroment != nullptr ? enviroment.get() : defaultEnviroment.get();
  // Without a given or default set, the sky and cloud are already renewed and the old decoration
  // is gone, but the terrain stays.
  if (set == nullptr) return;
  if (lastEnviroment != set->name) {
    if (terrainObject != nullptr) engine::Destroy(terrainObject->gameObject());
    terrainObject = MakePiece(set->terrainPrefab);
    lastEnviroment = set->name;
    // A newly made terrain has not been fitted yet, so the stored footprints are applied at once;
    // before the first FitTerrain call there are none to apply.
    if (TerrainGround* ground = Terrain(); ground != nullptr && !_roadFootprints.empty()) {
      ground->FitToRoad(_roadFootprints);
    }
  }

  if (dercoObjects.empty()) {
    // The default layout draws its template from the default set even when the level names another
    // one, and it leaves lastDercoIndex alone.
    if (defaultEnviroment == nullptr || defaultEnviroment->dercoPrefab.empty()) return;
    const std::vector<TemplatePath>& templates = defaultEnviroment->dercoPrefab;
    const TemplatePath& chosen = templates[static_cast<size_t>(RandomIndex(templates.size()))];
    for (glm::vec2 spot : kDefaultDercoSpots) {
      engine::Transform* piece = MakePiece(chosen);
      if (piece == nullptr) continue;
      piece->SetPosition({spot.x, piece->position().y, spot.y});
      _mDercoCached.emplace_back(piece);
    }
    return;
  }

  const size_t count = set->dercoPrefab.size();
  if (count == 0) return;
  // With 3 templates and a last index of 1, a drawn 1 is drawn again until 0 or 2 comes up.
  int index = RandomIndex(count);
  // A single template cannot differ from itself: it is kept.
  while (count > 1 && index == lastDercoIndex) index = RandomIndex(count);
  lastDercoIndex = index;
  for (const TransformInfo& placement : dercoObjects) {
    engine::Transform* piece = MakePiece(set->dercoPrefab[static_cast<size_t>(index)]);
    if (piece == nullptr) continue;
    Place(piece, placement);
    _mDercoCached.emplace_back(piece);
  }
}

void EnviromentManager::FitTerrain(std::vector<TerrainGround::Footprint> footprints) {
  _roadFootprints = std::move(footprints);
  if (TerrainGround* ground = Terrain()) ground->FitToRoad(_roadFootprints);
}

TerrainGround* EnviromentManager::Terrain() const {
  engine::Transform* terrain = terrainObject.get();
  return terrain != nullptr ? terrain->gameObject()->GetComponent<TerrainGround>() : nullptr;
}

// Pairs pieces and placements by index. With 4 pieces standing, 6 placements move all four and
// make two more, while 2 placements move pieces 0 and 1 and hide 2 and 3.
void EnviromentManager::UpdateDercoPosition(const std::shared_ptr<const EnviromentSetting>& enviroment,
                                            const std::vector<TransformInfo>& dercoObjects) {
  if (dercoObjects.empty()) return;
  const size_t placements = dercoObjects.size();
  // Counted before the loop, because the list grows inside it and the branches must keep comparing
  // with the original number.
  const size_t standing = _mDercoCached.size();
  const size_t common = std::min(placements, standing);
  const size_t total = std::max(placements, standing);
  const EnviromentSetting* set = enviroment != nullptr ? enviroment.get() : defaultEnviroment.get();

  for (size_t i = 0; i < total; ++i) {
    if (i < common) {
      engine::Transform* piece = _mDercoCached[i].get();
      if (piece == nullptr) continue;
      Place(piece, dercoObjects[i]);
      // An earlier level with fewer placements may have hidden this piece.
      piece->gameObject()->SetActive(true);
    } else if (standing < placements) {
      if (set == nullptr || set->dercoPrefab.empty()) return;
      // The remembered index may come from another set with a longer list, so it is checked
      // against this set's size before use.
      const bool chosen = lastDercoIndex >= 0 && static_cast<size_t>(lastDercoIndex) < set->dercoPrefab.size();
      engine::Transform* piece = MakePiece(set->dercoPrefab[chosen ? static_cast<size_t>(lastDercoIndex) : 0]);
      if (piece == nullptr) continue;
      Place(piece, dercoObjects[i]);
      _mDercoCached.emplace_back(piece);
    } else {
      // Hidden rather than destroyed, so a later level with more placements can show it again.
      if (engine::Transform* piece = _mDercoCached[i].get()) piece->gameObject()->SetActive(false);
    }
  }
}

}  // namespace Tobrenn::Halvick
