// The level scene builder: GameController::SetupScene and ClearScene turn the
// loaded description into scene objects under the controller's groups.
//
// The path handed to the player: the waypoint of entry 1 (after entry 0's when
// entry 0 is a quarter turn); for every quarter turn its waypoint, carrying the
// turn centre "Pivot", then the next entry's waypoint 10 units along that
// entry's forward axis; then "Destination" and "Bonus" ahead of the destination
// segment. Straight entries between turns add no waypoint. The terrain is
// fitted to the ground the road pieces cover.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/render/frame/frustum.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resource/instantiate.h"
#include "engine/resource/resources.h"
#include "engine/resource/template.h"
#include "engine/scene/scene_queries.h"
#include "game/foundation/config.h"
#include "game/foundation/tag.h"
#include "game/level/enviroment_manager.h"
#include "game/level/game_controller.h"
#include "game/level/object_pooler.h"
#include "game/services/dialog_manager.h"
#include "game/ui/ui_controller.h"

using Tobrenn::Halvick::Config;
using Tobrenn::Halvick::LevelConfig;
using Tobrenn::Halvick::Tag;

namespace {

constexpr float kAfterTurnShift = 10.0f;  // the waypoint after a turn, along its entry's forward axis
constexpr float kTurnCentreSide = -5.0f;  // local x of a turn centre on an unmirrored piece

glm::vec3 Forward(glm::quat rotation) { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }

// An instance of the template at a resource path, at a world placement, under
// `parent`; none (logged) when the template is missing or broken.
engine::GameObject* MakeFromPath(const std::string& path, glm::vec3 position, glm::quat rotation,
                                 engine::Transform* parent) {
  std::shared_ptr<const engine::Template> original = engine::Resources::LoadTemplate(path);
  if (original == nullptr) {
    engine::Log::Error("GameController: no template \"" + path + "\"; the entry is left out");
    return nullptr;
  }
  return engine::Instantiate(original.get(), position, rotation, parent);
}

// Moves a made object under a group at a world placement.
void Place(engine::GameObject* object, engine::Transform* group, glm::vec3 position, glm::quat rotation) {
  object->transform()->SetParent(group, true);
  object->transform()->SetPositionAndRotation(position, rotation);
}

void SetRoadTexture(engine::GameObject* piece, const std::shared_ptr<engine::Texture>& texture) {
  if (auto* renderer = piece->GetComponent<engine::MeshRenderer>()) {
    if (engine::Material* own = renderer->material()) own->mainTexture = texture;
  }
}

engine::Transform* MakeWaypoint(std::string name, glm::vec3 position, engine::Transform* group) {
  engine::GameObject* waypoint = engine::GameObject::Create(std::move(name), group);
  waypoint->transform()->SetPosition(position);
  return waypoint->transform();
}

// The ground a road piece covers: the bounds of every mesh it shows.
void AddFootprint(engine::GameObject* piece, std::vector<TerrainGround::Footprint>& out) {
  std::vector<engine::MeshRenderer*> renderers;
  piece->GetComponentsInChildren(renderers, true);
  bool any = false;
  TerrainGround::Footprint f;
  for (const engine::MeshRenderer* r : renderers) {
    if (!r->mesh || r->mesh->data.Empty()) continue;
    const engine::WorldBox box = engine::TransformBox(r->mesh->boundsMin, r->mesh->boundsMax,
                                                      r->transform()->localToWorldMatrix());
    const glm::vec2 lo{box.min.x, box.min.z};
    const glm::vec2 hi{box.max.x, box.max.z};
    f = any ? TerrainGround::Footprint{glm::min(f.min, lo), glm::max(f.max, hi)} : TerrainGround::Footprint{lo, hi};
    any = true;
  }
  if (any) out.push_back(f);
}

}  // namespace

void GameController::ClearScene() {
  // The previous build's waypoints go too, so that rebuilds do not pile them up.
  for (const engine::Ref<engine::Transform>* group :
       {&roadGroup, &obstacleGroup, &cubeGroup, &coinGroup, &itemGroup, &waypointGroup}) {
    engine::Transform* parent = group->get();
    if (parent == nullptr) continue;
    // Destruction is deferred, so the children stay in place while we walk them.
    for (const auto& child : parent->gameObject()->children()) engine::Destroy(child.get());
  }
}

void GameController::SetupScene() {
  if (levelConfig == nullptr) return;
  const LevelConfig& level = *levelConfig;
  isWin = false;
  if (currentLevel % Config::RATE_APP_DURATION == 0) {
    if (auto* dialogs = Tobrenn::RateApp::DialogManager::Instance()) dialogs->ShowStarPopup();
  }
  ClearScene();
  ObjectPooler* pooler = ObjectPooler::Instance();

  const std::shared_ptr<engine::Texture> roadTexture =
      lastRoadTextureIdx >= 0 && static_cast<size_t>(lastRoadTextureIdx) < roadTextures.size()
          ? roadTextures[static_cast<size_t>(lastRoadTextureIdx)]
          : nullptr;
  engine::Transform* waypoints = waypointGroup.get();
  std::vector<engine::Ref<engine::Transform>> path;
  std::vector<TerrainGround::Footprint> ground;
  bool afterTurn = false;

  // [SECTION] Road and waypoints
  const auto& roads = level.roads;
  const size_t n = roads.size();  // at least three (the reader checks)
  for (size_t i = 0; i + 1 < n; ++i) {
    const Tobrenn::Halvick::SegmentInfo& entry = roads[i];
    const glm::quat rotation = engine::EulerToQuat(entry.rotation);
    const float scaleX = entry.isReverse ? -1.0f : 1.0f;
    engine::GameObject* piece = MakeFromPath(entry.prefab, entry.position, rotation, roadGroup.get());
    if (piece != nullptr) {
      piece->transform()->SetLocalScale({scaleX, 1.0f, 1.0f});
      SetRoadTexture(piece, roadTexture);
      AddFootprint(piece, ground);
    }
    const bool isTurn = piece != nullptr && piece->CompareTag(Tag::TAG_CORNER);
    if (i != 1 && !isTurn && !afterTurn) continue;

    const glm::vec3 forward = piece != nullptr ? piece->transform()->forward() : Forward(rotation);
    engine::Transform* waypoint = MakeWaypoint(std::to_string(i), entry.position, waypoints);
    waypoint->SetForward(forward);
    if (afterTurn) waypoint->SetPosition(waypoint->position() + waypoint->forward() * kAfterTurnShift);
    path.emplace_back(waypoint);
    afterTurn = false;
    if (isTurn) {
      engine::GameObject* centre = engine::GameObject::Create("Pivot", waypoint);
      centre->transform()->SetLocalPosition({scaleX * kTurnCentreSide, 0.0f, 0.0f});
      afterTurn = true;
    }
  }

  // [SECTION] Destination segment, "Destination" and "Bonus"
  const glm::vec3 destinationPosition = roads[n - 1].position;
  const glm::quat destinationRotation = engine::EulerToQuat(roads[n - 2].rotation);
  glm::vec3 destinationForward = Forward(destinationRotation);
  if (engine::GameObject* segment = pooler != nullptr ? pooler->GetDestinationSegment() : nullptr) {
    Place(segment, roadGroup.get(), destinationPosition, destinationRotation);
    SetRoadTexture(segment, roadTexture);
    AddFootprint(segment, ground);
    destinationForward = segment->transform()->forward();
  }
  path.emplace_back(MakeWaypoint(std::string(NAME_WAYPOINT_DESTINATION),
                                 destinationPosition + destinationForward * Config::OFFSET_TARGET, waypoints));
  path.emplace_back(MakeWaypoint(std::string(NAME_WAYPOINT_BONUS),
                                 destinationPosition + destinationForward * Config::OFFSET_BONUS_TARGET, waypoints));

  // [SECTION] Walls, cubes, coins and power-ups
  for (const auto& entry : level.obstacles) {
    MakeFromPath(entry.prefab, entry.position, engine::EulerToQuat(entry.rotation), obstacleGroup.get());
  }

  const std::shared_ptr<engine::Material> cubeMaterial = pooler != nullptr ? pooler->GetCurrentCubeMaterial() : nullptr;
  for (const auto& entry : level.cubes) {
    const glm::quat rotation = engine::EulerToQuat(entry.rotation);
    engine::GameObject* cube = nullptr;
    if (!entry.prefab.empty()) {
      cube = MakeFromPath(entry.prefab, entry.position, rotation, nullptr);
      if (cube != nullptr) {
        if (auto* renderer = cube->GetComponent<engine::MeshRenderer>()) renderer->SetMaterial(cubeMaterial);
      }
    } else if (pooler != nullptr) {
      cube = pooler->GetCube();
    }
    if (cube == nullptr) continue;
    Place(cube, cubeGroup.get(), entry.position, rotation);
    if (auto* collider = cube->GetComponent<engine::BoxCollider>()) collider->SetEnabled(true);
  }

  for (const auto& entry : level.coins) {
    engine::GameObject* coin = pooler != nullptr ? pooler->GetCoin() : nullptr;
    if (coin != nullptr) Place(coin, coinGroup.get(), entry.position, engine::EulerToQuat(entry.rotation));
  }

  for (const auto& entry : level.items) {
    // A type other than Magnet or SpeedUp yields nothing to place.
    engine::GameObject* item = pooler != nullptr ? pooler->GetCollectablePrefab(entry.type) : nullptr;
    if (item != nullptr) Place(item, itemGroup.get(), entry.position, engine::EulerToQuat(entry.rotation));
  }

  // [SECTION] Hand-over
  // Flat ground under the whole road, however far it runs.
  if (auto* enviroment = Tobrenn::Halvick::EnviromentManager::Instance()) enviroment->FitTerrain(std::move(ground));
  if (PlayerController* p = player.get()) p->SetPath(std::move(path));
  if (UIController* ui = UIController::Instance()) ui->ShowMainMenu();
  // A build is a loading point: room now for the cubes, popups and effects
  // that play will make, so that its frames never reach the heap.
  if (engine::Engine::HasCurrent()) engine::Engine::Current().KeepHeadroom();
}
