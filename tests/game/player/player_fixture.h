// A play scene in miniature for the player's tests, built in code: an engine
// stepped at 1/64 s (exact in binary) with the fixed seed, the save-data
// loader and the object factory with small templates, the HUD, the main
// camera, a game controller without level content (it waits in state None),
// and the player rig: a carrier with the path follower, the player object
// with its trigger collider, effects and controller, the character holder,
// the coin detector and the magnet.
//
// Trigger volumes are box colliders made by the test far from the player and
// moved onto it; the carrier is held still once the level starts, so only the
// test moves things.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skid_marks.h"
#include "engine/resource/component_registry.h"
#include "engine/resource/resources.h"
#include "engine/scene/scene_queries.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "game/data/database_loader.h"
#include "game/foundation/placeholder_calls.h"
#include "game/level/camera_controller.h"
#include "game/level/cube_detector.h"
#include "game/level/game_controller.h"
#include "game/level/level_components.h"
#include "game/level/object_pooler.h"
#include "game/level/obstacle.h"
#include "game/level/waypoint_move.h"
#include "game/player/player_components.h"
#include "game/player/player_controller.h"
#include "game/player/player_effect_manager.h"
#include "game/ui/ui_components.h"
#include "tests/game/level/level_content_fixture.h"
#include "tests/game/player/player_controller_probe.h"
#include "tests/game/ui/hud_builder.h"
#include "tests/support/catalogue.h"
#include "tests/support/platform_fixture.h"

namespace halvick::test {

inline bool NearVec(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, tolerance));
}

// The parts of one player rig.
struct PlayerRig {
  Tobrenn::WaypointMove* follower = nullptr;
  PlayerController* player = nullptr;
  PlayerEffectManager* effects = nullptr;
  engine::BoxCollider* collider = nullptr;
  engine::Transform* holder = nullptr;
  engine::Transform* detector = nullptr;
  engine::Transform* magnet = nullptr;
  engine::AudioSource* splash = nullptr;
  engine::ParticleSystem* speedParticles = nullptr;
  engine::ParticleSystem* waterParticles = nullptr;
  engine::ParticleSystem* itemParticles = nullptr;
};

// Runs a call once, inside the Update of the next frame (as a button would).
class FrameCall : public engine::Component {
 public:
  std::function<void()> call;
  void Update() override {
    if (!call) return;
    auto run = std::move(call);
    call = nullptr;
    run();
  }
};

class PlayerTest : public testing_support::PlatformTest {
 protected:
  static constexpr float kStep = 1.0f / 64.0f;

  PlayerTest() : PlatformTest({.engine = {.fixedDelta = kStep}}) {}

  void SetUp() override {
    PlatformTest::SetUp();
    log_ = std::make_unique<engine::LogCapture>();
    content_.Use();
    RegisterComponents();
    WriteTemplates();
    for (int i = 0; i < 2; ++i) {
      skins_.push_back(engine::Material::Create("Cube_" + std::to_string(i), engine::ShaderKind::Lit,
                                                engine::Color::White()));
      engine::Resources::Provide("Material/Cube_" + std::to_string(i), skins_.back());
    }
    controllerAsset_ = AnimatorControllerOf(kAnimatorJson);

    hud = BuildHud();
    PlaceLoader();
    PlacePooler();
    PlaceCamera();
    auto* object = engine::GameObject::Create("GameController");
    object->SetActive(false);
    game = object->AddComponent<GameController>();
    object->SetActive(true);
    rig = PlacePlayer();
    game->player = rig.player;
    caller_ = engine::GameObject::Create("Frame Call")->AddComponent<FrameCall>();
    Step();  // start-up of everything; the controller finds no level and waits
    GiveAnimator(rig);
  }

  void TearDown() override {
    PlatformTest::TearDown();
    log_.reset();
  }

  // [SECTION] placing the scene

  void PlaceLoader() { loader = testing_support::PlaceLoader(testing_support::CatalogueOf(kCatalogue)); }

  void PlacePooler() {
    auto* object = engine::GameObject::Create("ObjectPooler");
    object->SetActive(false);
    pooler = object->AddComponent<ObjectPooler>();
    pooler->cubePrefab = engine::Resources::LoadTemplate("Cube/Cube");
    pooler->popupTextPrefab = engine::Resources::LoadTemplate("UI/PopupText");
    pooler->popupCoinPrefab = engine::Resources::LoadTemplate("UI/PopupCoin");
    object->SetActive(true);
  }

  void PlaceCamera() {
    auto* object = engine::GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform()->SetLocalPosition({0.0f, 8.0f, -10.0f});
    object->transform()->SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    camera = object->AddComponent<engine::Camera>();
    object->AddComponent<CameraController>();
  }

  // A carrier on a long straight path with the player under it; the player's
  // start-up runs in the next frame.
  PlayerRig PlacePlayer() {
    PlayerRig r;
    auto* carrier = engine::GameObject::Create("Carrier");
    r.follower = carrier->AddComponent<Tobrenn::WaypointMove>();
    for (float z : {0.0f, 1000.0f}) {
      auto* point = engine::GameObject::Create("Waypoint");
      point->transform()->SetPosition({0.0f, 0.0f, z});
      path_.emplace_back(point->transform());
    }

    auto* object = engine::GameObject::Create("Player", carrier->transform());
    object->SetActive(false);
    object->SetTag("Player");
    r.collider = object->AddComponent<engine::BoxCollider>(glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f));
    r.collider->SetIsTrigger(true);
    object->AddComponent<engine::AudioSource>();
    r.effects = object->AddComponent<PlayerEffectManager>();
    r.effects->coinClip = Clip("Coin", 0.3f);
    r.effects->itemClip = Clip("Item", 0.3f);
    r.effects->cubeClip = Clip("Cube", 0.3f);
    r.effects->impactClip = Clip("Impact", 0.3f);
    r.effects->speedUpClip = Clip("SpeedUp", 0.3f);
    auto* water = engine::GameObject::Create("Splash", object->transform());
    r.splash = water->AddComponent<engine::AudioSource>();
    r.splash->clip = Clip("Water", 0.5f);
    r.effects->waterClip = r.splash;
    auto particles = [&](const char* name) {
      return engine::GameObject::Create(name, object->transform())->AddComponent<engine::ParticleSystem>();
    };
    r.effects->coinEffect = particles("Coin Effect");
    r.effects->cubeEffect = particles("Cube Effect");
    r.effects->itemEffect = r.itemParticles = particles("Item Effect");
    r.effects->waterEffect = r.waterParticles = particles("Water Effect");
    r.effects->speedEffect = r.speedParticles = particles("Speed Effect");
    r.effects->victoryEffectPrefab = engine::Resources::LoadTemplate("Effect/Victory");

    r.holder = engine::GameObject::Create("Character Holder", object->transform())->transform();
    r.player = object->AddComponent<PlayerController>();
    r.player->waypointMove = r.follower;
    r.player->characterHolder = r.holder;
    r.player->skidMarkPrefab = engine::Resources::LoadTemplate("Effect/SkidMarks");

    auto* detector = engine::GameObject::Create("Coin Detector", carrier->transform());
    detector->SetTag("Detector");
    detector->AddComponent<engine::BoxCollider>(glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(8.0f, 1.0f, 8.0f))
        ->SetIsTrigger(true);
    detector->AddComponent<CubeDetector>()->player = object->transform();
    r.detector = detector->transform();
    r.magnet = engine::GameObject::Create("Magnet", carrier->transform())->transform();
    r.player->coinDetector = r.detector;
    r.player->magnet = r.magnet;
    object->SetActive(true);
    r.follower->Waypoints(path_);
    return r;
  }

  // The character's state machine (the templates carry an Animator without one).
  void GiveAnimator(const PlayerRig& r) {
    engine::Animator* animator = PlayerControllerProbe::Animator(*r.player);
    ASSERT_NE(animator, nullptr);
    animator->SetController(controllerAsset_);
  }

  // [SECTION] playing

  // The first touch of the level; the carrier is then held where it is.
  void StartLevel() {
    fingers.Press(0, {270.0f, 200.0f});
    Step();
    fingers.Release(0, {270.0f, 200.0f});
    Step();
    rig.follower->isMoving = false;
  }

  // A trigger volume of the tag, of `size` standing on its origin, parked far away.
  engine::BoxCollider* Volume(std::string_view tag, glm::vec3 size = glm::vec3(1.0f)) {
    auto* object = engine::GameObject::Create(std::string(tag));
    object->SetTag(std::string(tag));
    object->transform()->SetPosition(kParking + glm::vec3(static_cast<float>(parked_++) * 20.0f, 0.0f, 0.0f));
    auto* box = object->AddComponent<engine::BoxCollider>(glm::vec3(0.0f, size.y * 0.5f, 0.0f), size);
    box->SetIsTrigger(true);
    volumes_.emplace_back(object);
    return box;
  }
  // Puts the volume's origin at the player's position (plus `offset`); the
  // entry is reported in the frame stepped here.
  void Enter(engine::BoxCollider* volume, glm::vec3 offset = glm::vec3(0.0f)) {
    volume->transform()->SetPosition(PlayerPosition() + offset);
    Step();
  }
  void Leave(engine::BoxCollider* volume) {
    volume->transform()->SetPosition(kParking + glm::vec3(0.0f, 0.0f, -50.0f - static_cast<float>(parked_++)));
    Step();
  }
  // A wall of `columns` 1.0-wide columns, 1.0 deep, unrotated, with one mask
  // and count per column.
  engine::BoxCollider* Wall(int columns, std::vector<uint32_t> masks, std::vector<int32_t> counts) {
    engine::BoxCollider* wall = Volume("Obstacle", {static_cast<float>(columns), 40.0f, 1.0f});
    auto* data = wall->gameObject()->AddComponent<Obstacle>();
    data->holePosition = std::move(masks);
    data->cubeNumber = std::move(counts);
    return wall;
  }

  // Runs `call` inside the next frame, which is then stepped.
  void InFrame(std::function<void()> call) {
    caller_->call = std::move(call);
    Step();
  }

  // What a rebuild does before the player's reset: the level's objects and
  // the factory's cubes go (without leaving reports: destroyed colliders
  // send none).
  void ClearLevel() {
    for (const auto& volume : volumes_) engine::Destroy(volume);
    volumes_.clear();
    pooler->CLear();
  }

  // Grows the stack to `count` cubes with single cubes from the road.
  void GrowTo(int count) {
    while (Cubes().size() < static_cast<size_t>(count)) {
      auto* cube = Volume("Cube");
      Enter(cube);
    }
    StepSeconds(0.5);  // the character's drop ends
  }

  glm::vec3 PlayerPosition() const { return rig.player->transform()->position(); }
  std::vector<CacheCube>& Cubes() { return PlayerControllerProbe::Cubes(*rig.player); }
  // The cubes' transforms, bottom up.
  std::vector<engine::Transform*> Stack() {
    std::vector<engine::Transform*> out;
    for (const CacheCube& c : Cubes()) out.push_back(c.transform.get());
    return out;
  }
  engine::Animator* Animator() { return PlayerControllerProbe::Animator(*rig.player); }
  int FinishPanelsShown(bool win) const { return win ? hud.finishWatch->wins : hud.finishWatch->losses; }
  // The value a tween of `duration` and `ease` from `from` to `to` has after `elapsed`.
  static float Tweened(float from, float to, float duration, float elapsed, engine::Ease ease) {
    const float t = elapsed >= duration ? 1.0f : elapsed / duration;
    return from + (to - from) * engine::EaseFraction(ease, t);
  }
  static int Count(std::string_view call) { return PlaceholderCalls::Count(std::string(call)); }

  engine::ScriptedInput& fingers = input_;  // the platform's scripted finger
  Hud hud;
  DatabaseLoader* loader = nullptr;
  ObjectPooler* pooler = nullptr;
  engine::Camera* camera = nullptr;
  GameController* game = nullptr;
  PlayerRig rig;

 private:
  static constexpr glm::vec3 kParking{500.0f, 0.0f, 500.0f};
  static constexpr std::string_view kCatalogue = R"({
    "characterItems": [{"code": "aaaaaa", "sprite": "Sprite/a", "prefab": "Character/a"},
                       {"code": "bbbbbb", "sprite": "Sprite/b", "prefab": "Character/b"}],
    "cubeItems": [{"code": "aaaaaa", "sprite": "Sprite/c0", "prefab": "", "mat": "Material/Cube_0",
                   "skidMarkColor": "#8040C0"},
                  {"code": "bbbbbb", "sprite": "Sprite/c1", "prefab": "", "mat": "Material/Cube_1"}]})";
  static constexpr std::string_view kAnimatorJson = R"({
    "parameters": [{"name": "Win", "type": "trigger"}, {"name": "Falling", "type": "trigger"},
                   {"name": "Jump", "type": "trigger"}, {"name": "Dead", "type": "trigger"},
                   {"name": "Idle", "type": "int", "default": -1}, {"name": "DeadRandom", "type": "int"}],
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 1.0, "loop": true, "transitions": [
         {"to": "Jump", "conditions": [{"parameter": "Jump"}]},
         {"to": "Falling", "conditions": [{"parameter": "Falling"}]}]},
      {"name": "Jump", "length": 1.0, "transitions": [{"to": "Idle", "exitTime": 1.0}]},
      {"name": "Falling", "length": 1.0, "transitions": [{"to": "Idle", "exitTime": 1.0}]},
      {"name": "Win", "length": 1.0, "loop": true},
      {"name": "Dead", "length": 1.0}],
    "anyStateTransitions": [
      {"to": "Dead", "conditions": [{"parameter": "Dead"}]},
      {"to": "Win", "conditions": [{"parameter": "Win"}]}]})";

  static std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
    engine::PcmBuffer pcm;
    pcm.samples.assign(static_cast<size_t>(seconds * static_cast<float>(pcm.sampleRate)), 0.1f);
    return engine::AudioClip::Create(name, std::move(pcm));
  }

  static std::shared_ptr<const engine::AnimatorController> AnimatorControllerOf(std::string_view json) {
    auto load = engine::AnimatorController::Parse(json, "player test controller");
    EXPECT_TRUE(load) << load.error;
    return load.controller;
  }

  // Game components, and the engine's the templates use (without fields)
  // unless the engine's own registration is there.
  static void RegisterComponents() {
    Tobrenn::Halvick::RegisterLevelComponents();
    RegisterUiComponents();
    RegisterPlayerComponents();
    auto fieldless = [](const char* name, auto* type) {
      using T = std::remove_pointer_t<decltype(type)>;
      if (engine::ComponentRegistry::Find(name) == nullptr) engine::ComponentRegistry::Register<T>(name);
    };
    fieldless("MeshRenderer", static_cast<engine::MeshRenderer*>(nullptr));
    fieldless("BoxCollider", static_cast<engine::BoxCollider*>(nullptr));
    fieldless("Animator", static_cast<engine::Animator*>(nullptr));
    fieldless("SkidMarks", static_cast<engine::SkidMarks*>(nullptr));
    fieldless("RectTransform", static_cast<engine::RectTransform*>(nullptr));
  }

  void WriteTemplates() {
    content_.WriteFile("Shop/ShopConfig.json", kCatalogue);
    content_.WriteFile("Cube/Cube.json", R"({"name": "Cube", "tag": "Cube", "components": [
        {"type": "MeshRenderer"}, {"type": "BoxCollider"}]})");
    content_.WriteFile("Character/a.json", R"({"name": "Character A", "components": [{"type": "Animator"}]})");
    content_.WriteFile("Character/b.json", R"({"name": "Character B", "components": [{"type": "Animator"}]})");
    content_.WriteFile("Effect/SkidMarks.json", R"({"name": "SkidMarks", "components": [{"type": "SkidMarks"}]})");
    content_.WriteFile("Effect/Victory.json", R"({"name": "Victory", "transform": {"position": [0, 1, 2]}})");
    content_.WriteFile("UI/PopupText.json", R"({"name": "PopupText", "components": [{"type": "RectTransform"}]})");
    content_.WriteFile("UI/PopupCoin.json", R"({"name": "PopupCoin", "components": [{"type": "RectTransform"}]})");
  }

  LevelContentFolder content_;
  std::unique_ptr<engine::LogCapture> log_;
  std::vector<std::shared_ptr<engine::Material>> skins_;
  std::shared_ptr<const engine::AnimatorController> controllerAsset_;
  std::vector<engine::Ref<engine::Transform>> path_;
  std::vector<engine::Ref<engine::GameObject>> volumes_;
  FrameCall* caller_ = nullptr;
  int parked_ = 0;
};

}  // namespace halvick::test
