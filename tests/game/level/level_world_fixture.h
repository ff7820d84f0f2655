// A play scene in miniature for the level world's tests: an engine stepped at
// 1/16 s (steps and distances come out exact in binary), the save-data loader
// with a four-skin catalogue, the object factory, and a game controller with
// its groups, a player and two road textures. Levels and templates are small
// JSON files in a temporary content folder, so the tests need none of the
// game's own content.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/audio/audio_source.h"
#include "engine/loop/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resource/component_registry.h"
#include "engine/resource/resources.h"
#include "engine/scene/scene_queries.h"
#include "game/data/database_loader.h"
#include "game/foundation/placeholder_calls.h"
#include "game/level/game_controller.h"
#include "game/level/level_components.h"
#include "game/level/object_pooler.h"
#include "game/level/waypoint_move.h"
#include "game/player/player_controller.h"
#include "tests/game/level/level_content_fixture.h"
#include "tests/support/catalogue.h"
#include "tests/support/platform_fixture.h"

namespace halvick::test {

inline bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, tolerance));
}

// One road entry of a test level; `prefab` empty for the destination mark.
struct RoadEntry {
  glm::vec3 position;
  float yaw = 0.0f;  // degrees about the up axis
  std::string prefab;
  bool reverse = false;
};

inline std::string Vec(glm::vec3 v) {
  std::string out = "[";
  out += std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
  return out;
}

// A level description of the road entries; `rest` adds other fields (",\"coins\": [...]").
inline std::string LevelJson(const std::vector<RoadEntry>& roads, std::string_view rest = {}) {
  std::string json = "{\"roads\": [";
  for (size_t i = 0; i < roads.size(); ++i) {
    const RoadEntry& r = roads[i];
    json += (i ? ", " : "") + std::string("{\"position\": ") + Vec(r.position) + ", \"rotation\": " +
            Vec({0.0f, r.yaw, 0.0f});
    if (!r.prefab.empty()) json += ", \"prefab\": \"" + r.prefab + "\"";
    if (r.reverse) json += ", \"isReverse\": true";
    json += "}";
  }
  return json + "]" + std::string(rest) + "}";
}

// Four straight pieces along +Z and the destination mark at z = 40.
inline std::vector<RoadEntry> StraightRoad() {
  return {{{0, 0, 0}, 0, "Road/Straight10"},
          {{0, 0, 10}, 0, "Road/Straight10"},
          {{0, 0, 20}, 0, "Road/Straight10"},
          {{0, 0, 30}, 0, "Road/Straight10"},
          {{0, 0, 40}, 0, ""}};
}

class LevelWorldTest : public testing_support::PlatformTest {
 protected:
  static constexpr float kStep = 1.0f / 16.0f;
  static constexpr int kSkinCount = 4;

  LevelWorldTest() : PlatformTest({.engine = {.fixedDelta = kStep}}) {}

  void SetUp() override {
    PlatformTest::SetUp();
    levels_.Use();
    Tobrenn::Halvick::RegisterLevelComponents();
    RegisterEngineParts();
    WriteTemplates();
    for (int i = 0; i < kSkinCount; ++i) {
      skins_.push_back(engine::Material::Create("Cube_" + std::to_string(i), engine::ShaderKind::Lit,
                                                engine::Color::White()));
      engine::Resources::Provide("Material/Cube_" + std::to_string(i), skins_.back());
    }
  }


  // [SECTION] Placing the scene

  DatabaseLoader* PlaceLoader(int savedLevel, int cube = 0) {
    loader_ = testing_support::PlaceLoader(testing_support::CatalogueOf(kCatalogue));
    loader_->PlayerData().SetCurrentLevel(savedLevel);
    loader_->PlayerData().SetCurrentCube(cube);
    return loader_;
  }

  // The factory with the test templates; its catalogue is left to its
  // resource path, as in a scene that sets none.
  ObjectPooler* PlacePooler() {
    auto* object = engine::GameObject::Create("ObjectPooler");
    object->SetActive(false);
    pooler_ = object->AddComponent<ObjectPooler>();
    pooler_->cubePrefab = engine::Resources::LoadTemplate("Cube/Cube");
    pooler_->coinPrefab = engine::Resources::LoadTemplate("Coin/Coin");
    pooler_->magnetPrefab = engine::Resources::LoadTemplate("Item/Magnet");
    pooler_->speedPrefab = engine::Resources::LoadTemplate("Item/SpeedUp");
    pooler_->destinationSegPrefab = engine::Resources::LoadTemplate("Road/Destination");
    object->SetActive(true);
    return pooler_;
  }

  // Writes the level, places loader, factory and controller, and lets the
  // controller's start-up build it.
  GameController* Build(int level, std::string_view levelJson, int cube = 0) {
    levels_.WriteLevel(level, levelJson);
    if (loader_ == nullptr) PlaceLoader(level, cube);
    if (pooler_ == nullptr) PlacePooler();
    auto* object = engine::GameObject::Create("GameController");
    object->SetActive(false);
    controller_ = object->AddComponent<GameController>();
    controller_->waypointGroup = Group("Waypoint Group");
    controller_->roadGroup = Group("Road Group");
    controller_->obstacleGroup = Group("Obstacle Group");
    controller_->cubeGroup = Group("Cube Group");
    controller_->coinGroup = Group("Coin Group");
    controller_->itemGroup = Group("Item Group");
    auto* carrier = engine::GameObject::Create("Carrier");
    player_ = engine::GameObject::Create("Player", carrier->transform())->AddComponent<PlayerController>();
    player_->waypointMove = carrier->AddComponent<Tobrenn::WaypointMove>();
    controller_->player = player_;
    for (int i = 0; i < 2; ++i) {
      controller_->roadTextures.push_back(engine::Texture::Create("Road_" + std::to_string(i), engine::Image()));
    }
    object->SetActive(true);
    Step();
    return controller_;
  }

  // The live children of a group, in order (a rebuild's old objects are gone
  // only at the end of the frame).
  static std::vector<engine::Transform*> Children(const engine::Ref<engine::Transform>& group) {
    std::vector<engine::Transform*> out;
    for (const auto& child : group->gameObject()->children()) {
      if (!child->IsDestroyRequested()) out.push_back(child->transform());
    }
    return out;
  }

  // The path of the last build: the waypoints it made, in the order made.
  std::vector<engine::Transform*> Path() const { return Children(controller_->waypointGroup); }
  static std::string Names(const std::vector<engine::Transform*>& objects) {
    std::string out;
    for (const auto* t : objects) out += (out.empty() ? "" : " ") + t->gameObject()->name();
    return out;
  }

  // A path follower carrying nothing, on the built path.
  Tobrenn::WaypointMove* PlaceFollower() {
    follower_ = engine::GameObject::Create("Carrier")->AddComponent<Tobrenn::WaypointMove>();
    std::vector<engine::Ref<engine::Transform>> path;
    for (auto* t : Path()) path.emplace_back(t);
    follower_->Waypoints(std::move(path));
    return follower_;
  }

  LevelContentFolder levels_;
  DatabaseLoader* loader_ = nullptr;
  ObjectPooler* pooler_ = nullptr;
  GameController* controller_ = nullptr;
  PlayerController* player_ = nullptr;
  Tobrenn::WaypointMove* follower_ = nullptr;
  std::vector<std::shared_ptr<engine::Material>> skins_;

 private:
  static constexpr std::string_view kCatalogue = R"({
    "characterItems": [{"code": "aaaaaa", "sprite": "Sprite/a", "prefab": "Character/a"}],
    "cubeItems": [{"code": "aaaaaa", "sprite": "Sprite/c0", "prefab": "", "mat": "Material/Cube_0"},
                  {"code": "bbbbbb", "sprite": "Sprite/c1", "prefab": "", "mat": "Material/Cube_1"},
                  {"code": "cccccc", "sprite": "Sprite/c2", "prefab": "", "mat": "Material/Cube_2"},
                  {"code": "dddddd", "sprite": "Sprite/c3", "prefab": "", "mat": "Material/Cube_3"}]})";

  engine::Transform* Group(const char* name) { return engine::GameObject::Create(name)->transform(); }

  // The engine's components the test templates use, without fields, unless
  // the engine's own registration is already there.
  static void RegisterEngineParts() {
    if (engine::ComponentRegistry::Find("MeshRenderer") == nullptr) {
      engine::ComponentRegistry::Register<engine::MeshRenderer>("MeshRenderer");
    }
    if (engine::ComponentRegistry::Find("BoxCollider") == nullptr) {
      engine::ComponentRegistry::Register<engine::BoxCollider>("BoxCollider");
    }
  }

  void WriteTemplates() {
    levels_.WriteFile("Shop/ShopConfig.json", kCatalogue);
    levels_.WriteFile("Road/Straight10.json",
                      R"({"name": "Straight10", "tag": "Road", "components": [{"type": "MeshRenderer"}]})");
    levels_.WriteFile("Road/Turn.json",
                      R"({"name": "Turn", "tag": "Turn", "components": [{"type": "MeshRenderer"}]})");
    levels_.WriteFile("Road/Destination.json",
                      R"({"name": "DestinationSegment", "components": [{"type": "MeshRenderer"}]})");
    levels_.WriteFile("Cube/Cube.json", R"({"name": "Cube", "tag": "Cube", "components": [
        {"type": "MeshRenderer"}, {"type": "BoxCollider", "enabled": false}]})");
    levels_.WriteFile("Cube/Pile2.json", R"({"name": "Pile2", "tag": "Cube", "components": [
        {"type": "MeshRenderer"}, {"type": "BoxCollider", "enabled": false}]})");
    levels_.WriteFile("Coin/Coin.json", R"({"name": "Coin", "tag": "Coin"})");
    levels_.WriteFile("Item/Magnet.json", R"({"name": "Magnet", "tag": "Item"})");
    levels_.WriteFile("Item/SpeedUp.json", R"({"name": "SpeedUp", "tag": "SpeedUp"})");
    levels_.WriteFile("Obstacle/Wall3.json", R"({"name": "Wall3", "tag": "Obstacle",
        "components": [{"type": "Obstacle", "holePosition": [1, 3, 0], "cubeNumber": [1, 2, 0]}]})");
  }
};

}  // namespace halvick::test
