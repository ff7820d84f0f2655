// Cost of building the largest level and of one frame of play on it.
//
// The level is made here, not read from the game's content: 60 road entries
// (a quarter turn every tenth, alternating left and right), 40 walls of 15
// cubes, 300 loose cubes, 500 coins that spin during play and 10 power-ups.
// Templates and the level description are provided in code; the controller's
// start-up finds the description under its resource path and builds it.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/loop/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resource/component_registry.h"
#include "engine/resource/resources.h"
#include "engine/resource/template.h"
#include "engine/scene/scene_queries.h"
#include "game/data/database_loader.h"
#include "game/level/game_controller.h"
#include "game/level/level_components.h"
#include "game/level/level_config.h"
#include "game/level/object_pooler.h"
#include "game/level/waypoint_move.h"
#include "game/player/player_controller.h"

namespace {

using Tobrenn::Halvick::CollectableType;
using Tobrenn::Halvick::LevelConfig;
using Tobrenn::Halvick::SegmentInfo;

// The largest level's counts; scaled levels multiply each by a quarter step.
struct LevelSize {
  int roadEntries = 60;
  int walls = 40;
  int cubes = 300;
  int coins = 500;
  int items = 10;
  LevelSize Scaled(int quarters) const {
    auto q = [&](int n) { return std::max(1, n * quarters / 4); };
    return {std::max(2, q(roadEntries)), q(walls), q(cubes), q(coins), q(items)};
  }
};

// Appends the parts; "literal" + std::string(...) trips a false -Wrestrict of g++ 12.
void Append(std::string& out, std::initializer_list<std::string_view> parts) {
  for (std::string_view part : parts) out.append(part);
}

// The level description, made here rather than read: the scaled levels pass
// the level reader's limits (four times the largest has 2,000 coins).
std::shared_ptr<LevelConfig> LargestLevel(const LevelSize& size = {}) {
  auto level = std::make_shared<LevelConfig>();
  glm::vec3 at{0.0f};
  float heading = 0.0f;  // degrees about the up axis
  struct Entry {
    glm::vec3 start, forward, right;
  };
  std::vector<Entry> along;
  bool left = true;
  for (int i = 0; i < size.roadEntries; ++i) {
    const bool last = i == size.roadEntries - 1;
    const bool turn = !last && i % 10 == 9;
    SegmentInfo road;
    road.position = at;
    road.rotation = {0, heading, 0};
    if (!last) road.prefab = turn ? "Road/Turn" : "Road/Straight10";
    road.isReverse = turn && !left;
    level->roads.push_back(road);
    const float h = glm::radians(heading);
    const glm::vec3 forward{std::sin(h), 0, std::cos(h)};
    const glm::vec3 right{std::cos(h), 0, -std::sin(h)};
    along.push_back({at, forward, right});
    if (turn) {
      at += right * (left ? -5.0f : 5.0f) + forward * 5.0f;
      heading += left ? -90.0f : 90.0f;
      left = !left;
    } else {
      at += forward * 10.0f;
    }
  }
  // Piece i of `count` spread evenly along the road, `side` units to its
  // right: every size of level is as dense as the largest, so that what its
  // pieces overlap grows with its length and no faster.
  auto station = [&](int i, int count, float side) {
    const float s = (float(i) + 0.5f) * float(along.size() - 1) / float(count);
    const Entry& e = along[std::min(along.size() - 2, static_cast<size_t>(s))];
    return e.start + e.forward * (10.0f * (s - std::floor(s))) + e.right * side;
  };
  for (int i = 0; i < size.walls; ++i) level->obstacles.push_back({station(i, size.walls, 0), {}, "Obstacle/Wall"});
  for (int i = 0; i < size.cubes; ++i) {
    level->cubes.push_back({station(i, size.cubes, float(i % 5 - 2)), {}, i % 10 == 0 ? "Cube/Pile3" : ""});
  }
  for (int i = 0; i < size.coins; ++i) {
    level->coins.push_back({station(i, size.coins, float(i % 3 - 1)) + glm::vec3(0, 1, 0), {}});
  }
  for (int i = 0; i < size.items; ++i) {
    level->items.push_back({station(i, size.items, 0), {}, i % 2 ? CollectableType::Magnet : CollectableType::SpeedUp});
  }
  return level;
}

// A wall of 5 x 3 cubes, each with its renderer and volume.
std::string WallTemplate() {
  std::string json = R"({"name":"Wall","tag":"Obstacle","components":[{"type":"Obstacle",)"
                     R"("holePosition":[1,3,7,3,1],"cubeNumber":[1,2,3,2,1]}],"children":[)";
  for (int i = 0; i < 15; ++i) {
    Append(json, {i ? "," : "", R"({"name":"Block","transform":{"position":[)", std::to_string(i % 5 - 2), ",",
                  std::to_string(i / 5), R"(,0]},"components":[{"type":"MeshRenderer"},{"type":"BoxCollider"}]})"});
  }
  return json + "]}";
}

void Provide(const std::string& path, const std::string& json) {
  std::string error;
  auto t = engine::Template::Parse(json, path, error);
  if (t == nullptr) {
    fprintf(stderr, "%s\n", error.c_str());
    abort();
  }
  engine::Resources::Provide(path, t);
}

// The retry button of the finish panel, pressed in a frame's Update.
class RetryPress final : public engine::Component {
 public:
  void Update() override {
    if (!pressed_) return;
    pressed_ = false;
    controller->PlayAgain();
  }
  void PressNextFrame() { pressed_ = true; }
  GameController* controller = nullptr;

 private:
  bool pressed_ = false;
};

// The play scene in miniature: save data, factory, controller and groups, the
// follower; the level built by the controller's start-up.
class BuiltLevel {
 public:
  // How the coins spin: the whole coin, volume and all, or only its model, or not at all.
  enum class CoinSpin { Whole, ModelOnly, None };

  explicit BuiltLevel(CoinSpin spin = CoinSpin::Whole, LevelSize size = {}) {
    char pattern[] = "/tmp/halvick-bench-XXXXXX";
    dir_ = mkdtemp(pattern);
    engine_ = std::make_unique<engine::Engine>();
    engine::Application::Configure({"com.bench.halvick", "1.0", "halvick-bench", dir_});
    engine::Preferences::Open(dir_);
    Tobrenn::Halvick::RegisterLevelComponents();
    if (!engine::ComponentRegistry::Find("MeshRenderer")) {
      engine::ComponentRegistry::Register<engine::MeshRenderer>("MeshRenderer");
    }
    if (!engine::ComponentRegistry::Find("BoxCollider")) {
      engine::ComponentRegistry::Register<engine::BoxCollider>("BoxCollider");
    }
    const std::string renderer = R"({"type":"MeshRenderer"})";
    const std::string trigger = R"({"type":"BoxCollider"})";
    Provide("Road/Straight10", R"({"name":"Straight10","tag":"Road","components":[)" + renderer + "]}");
    Provide("Road/Turn", R"({"name":"Turn","tag":"Turn","components":[)" + renderer + "]}");
    Provide("Road/Destination", R"({"name":"Destination","components":[)" + renderer + "]}");
    Provide("Cube/Cube", R"({"name":"Cube","tag":"Cube","components":[)" + renderer + "," + trigger + "]}");
    Provide("Cube/Pile3", R"({"name":"Pile3","tag":"Cube","components":[)" + renderer + "," + trigger + "]}");
    const std::string spinner = R"({"type":"Rotator","speed":180})";
    if (spin == CoinSpin::ModelOnly) {
      Provide("Coin/Coin", R"({"name":"Coin","tag":"Coin","components":[)" + trigger +
                               R"(],"children":[{"name":"Model","components":[)" + renderer + "," + spinner + "]}]}");
    } else {
      Provide("Coin/Coin", R"({"name":"Coin","tag":"Coin","components":[)" + renderer + "," + trigger +
                               (spin == CoinSpin::Whole ? "," + spinner : std::string()) + "]}");
    }
    Provide("Item/Magnet", R"({"name":"Magnet","tag":"Item","components":[)" + renderer + "," + trigger + "]}");
    Provide("Item/SpeedUp", R"({"name":"SpeedUp","tag":"SpeedUp","components":[)" + renderer + "," + trigger + "]}");
    Provide("Obstacle/Wall", WallTemplate());
    engine::Resources::Provide("Material/Cube_0", engine::Material::Create("Cube_0", engine::ShaderKind::Lit,
                                                                           engine::Color::White()));
    engine::Resources::Provide("Level/Level_1", LargestLevel(size));

    auto* loaderObject = engine::GameObject::Create("DatabaseLoader");
    loaderObject->SetActive(false);
    ShopItemConfig skin;
    skin.code = "aaaaaa";
    skin.mat = "Material/Cube_0";
    ShopConfig catalogue;
    catalogue.characterItems = {skin};
    catalogue.cubeItems = {skin};
    loaderObject->AddComponent<DatabaseLoader>()->SetShopConfig(catalogue);
    loaderObject->SetActive(true);

    auto* poolerObject = engine::GameObject::Create("ObjectPooler");
    poolerObject->SetActive(false);
    auto* pooler = poolerObject->AddComponent<ObjectPooler>();
    pooler->shopConfig = std::make_shared<ShopConfig>(catalogue);
    pooler->cubePrefab = engine::Resources::LoadTemplate("Cube/Cube");
    pooler->coinPrefab = engine::Resources::LoadTemplate("Coin/Coin");
    pooler->magnetPrefab = engine::Resources::LoadTemplate("Item/Magnet");
    pooler->speedPrefab = engine::Resources::LoadTemplate("Item/SpeedUp");
    pooler->destinationSegPrefab = engine::Resources::LoadTemplate("Road/Destination");
    poolerObject->SetActive(true);

    auto* controllerObject = engine::GameObject::Create("GameController");
    controllerObject->SetActive(false);
    controller_ = controllerObject->AddComponent<GameController>();
    controller_->waypointGroup = engine::GameObject::Create("Waypoint Group")->transform();
    controller_->roadGroup = engine::GameObject::Create("Road Group")->transform();
    controller_->obstacleGroup = engine::GameObject::Create("Obstacle Group")->transform();
    controller_->cubeGroup = engine::GameObject::Create("Cube Group")->transform();
    controller_->coinGroup = engine::GameObject::Create("Coin Group")->transform();
    controller_->itemGroup = engine::GameObject::Create("Item Group")->transform();
    controller_->player = engine::GameObject::Create("Player")->AddComponent<PlayerController>();
    controller_->roadTextures = {engine::Texture::Create("Road_0", engine::Image())};
    controllerObject->SetActive(true);

    auto* carrier = engine::GameObject::Create("Carrier");
    carrier->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);  // the player's volume rides along
    follower_ = carrier->AddComponent<Tobrenn::WaypointMove>();
    retry_ = engine::GameObject::Create("Retry")->AddComponent<RetryPress>();
    retry_->controller = controller_;
    engine_->Step();  // start-up: the build
  }

  ~BuiltLevel() {
    engine_.reset();  // the resources, preferences and identity of the run go with it
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  engine::Engine& engine() { return *engine_; }
  GameController& controller() { return *controller_; }
  size_t ObjectCount() const { return engine::LiveObjectCount(); }

  // The follower on the built path, set off.
  void StartFollower() {
    std::vector<engine::Ref<engine::Transform>> path;
    for (const auto& child : controller_->waypointGroup->gameObject()->children()) {
      if (!child->IsDestroyRequested()) path.emplace_back(child->transform());
    }
    follower_->Reset();
    follower_->Waypoints(std::move(path));
    controller_->StartGame();
    follower_->StartMove();
  }
  bool FollowerMoving() const { return follower_->isMoving; }
  void PressRetryNextFrame() { retry_->PressNextFrame(); }

 private:
  std::string dir_;
  std::unique_ptr<engine::Engine> engine_;
  GameController* controller_ = nullptr;
  Tobrenn::WaypointMove* follower_ = nullptr;
  RetryPress* retry_ = nullptr;
};

// The timed steps, out of line and not tail calls, so that an instruction
// profiler can collect exactly them (valgrind --tool=callgrind
// --toggle-collect='*Timed*' ...) and a sampling one finds them on the stack.
[[gnu::noinline]] void TimedStep(engine::Engine& engine) {
  engine.Step();
  benchmark::ClobberMemory();
}
[[gnu::noinline]] void TimedRebuild(GameController& controller) {
  controller.PlayAgain();
  benchmark::ClobberMemory();
}

// A retry's rebuild: clearing and SetupScene, within the one call.
void BM_RebuildLargestLevel(benchmark::State& state) {
  BuiltLevel level;
  for (auto _ : state) {
    level.controller().PlayAgain();
    state.PauseTiming();
    level.engine().Step();  // the old build goes at the end of the frame
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(level.ObjectCount());
}
BENCHMARK(BM_RebuildLargestLevel)->Unit(benchmark::kMillisecond);

// The rebuild together with the frame that frees the previous build.
void BM_RebuildLargestLevelFrame(benchmark::State& state) {
  BuiltLevel level;
  for (auto _ : state) {
    level.controller().PlayAgain();
    level.engine().Step();
  }
}
BENCHMARK(BM_RebuildLargestLevelFrame)->Unit(benchmark::kMillisecond);

// Frames of play on a built level: the follower moving, the player's volume
// checked against the pieces around it; set off again (untimed) at the end.
void TimeFramesOfPlay(benchmark::State& state, BuiltLevel& level) {
  level.StartFollower();
  level.engine().Step();
  for (auto _ : state) {
    TimedStep(level.engine());
    if (!level.FollowerMoving()) {
      state.PauseTiming();
      level.StartFollower();
      state.ResumeTiming();
    }
  }
}

// One frame of play on the largest level. The argument says how the 500
// coins spin: 0 whole (their volumes turn with them), 1 only their models,
// 2 not at all.
void BM_FrameOfBuiltLevelWithFollowerMoving(benchmark::State& state) {
  BuiltLevel level(static_cast<BuiltLevel::CoinSpin>(state.range(0)));
  TimeFramesOfPlay(state, level);
}
BENCHMARK(BM_FrameOfBuiltLevelWithFollowerMoving)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// How build, free and play scale with the level: the argument is the size in
// quarters of the largest level (1 = a quarter, 16 = four times, past the
// level reader's limits). Costs that grow faster than the level show as a
// slope above 1 on a log-log plot of these rows.
// A level of the argument's size, retried once: every timed retry then finds
// the same state (the first one after the start-up would have less to free).
BuiltLevel& RetriedLevel(std::unique_ptr<BuiltLevel>& level, const benchmark::State& state) {
  level = std::make_unique<BuiltLevel>(BuiltLevel::CoinSpin::ModelOnly,
                                       LevelSize{}.Scaled(static_cast<int>(state.range(0))));
  level->controller().PlayAgain();
  level->engine().Step();
  return *level;
}

// With HALVICK_BENCH_COLD set, every timed part starts with the caches
// pushed out, as the frames of play and drawing between two retries of a game
// push them out; by default the rows time a retry that follows the last one at
// once, so a level small enough to stay in the caches is timed warm.
bool ColdRetries() {
  static const bool cold = getenv("HALVICK_BENCH_COLD") != nullptr;
  return cold;
}

void PushOutCaches() {
  static std::vector<char> junk(64 << 20);  // twice the last-level cache
  for (size_t i = 0; i < junk.size(); i += 64) junk[i] = static_cast<char>(junk[i] + 1);
  benchmark::DoNotOptimize(junk.data());
}

// One retry per iteration in up to three parts, of which only `timed` is
// timed; a part given as nullptr is left out, with its pause.
template <class Before, class Timed, class After>
void TimeRetries(benchmark::State& state, Before before, Timed timed, After after) {
  std::unique_ptr<BuiltLevel> owned;
  BuiltLevel& level = RetriedLevel(owned, state);
  for (auto _ : state) {
    constexpr bool kBefore = !std::is_null_pointer_v<Before>;
    if (kBefore || ColdRetries()) {
      state.PauseTiming();
      if constexpr (kBefore) before(level);
      if (ColdRetries()) PushOutCaches();
      state.ResumeTiming();
    }
    timed(level);
    if constexpr (!std::is_null_pointer_v<After>) {
      state.PauseTiming();
      after(level);
      state.ResumeTiming();
    }
  }
  state.counters["objects"] = static_cast<double>(level.ObjectCount());
}

void Rebuild(BuiltLevel& level) { level.controller().PlayAgain(); }
void NextFrame(BuiltLevel& level) { level.engine().Step(); }
// The frame a retry press is handled in: clears and builds in Update, frees at the end.
template <void (*Step)(engine::Engine&)>
void RetryFrame(BuiltLevel& level) {
  level.PressRetryNextFrame();
  Step(level.engine());
}
void UntimedStep(engine::Engine& engine) { engine.Step(); }

// Only the freeing of the retry frame: tear-down and freeing of the old build.
[[gnu::noinline]] void TimedFlush(engine::Engine& engine) {
  engine.lifecycle().FlushDestroys();
  benchmark::ClobberMemory();
}

void BM_ScaledBuild(benchmark::State& state) {
  TimeRetries(state, nullptr, [](BuiltLevel& level) { TimedRebuild(level.controller()); }, NextFrame);
}
BENCHMARK(BM_ScaledBuild)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// The step after a rebuild made between frames: frees the previous build.
void BM_ScaledFree(benchmark::State& state) {
  TimeRetries(state, Rebuild, [](BuiltLevel& level) { TimedStep(level.engine()); }, nullptr);
}
BENCHMARK(BM_ScaledFree)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// The rows below split the retry as the game does it: the press is handled
// inside a frame, so that frame clears, builds and frees the old build at its
// end, and the next frame is the new level's first (its Starts and the first
// trigger search of its volumes). BM_ScaledFree above times neither: its
// rebuild comes between frames, so its step also runs the new level's first
// frame, searching the new volumes against the old ones not yet freed.
void BM_ScaledRetryFrame(benchmark::State& state) {
  TimeRetries(state, nullptr, RetryFrame<TimedStep>, NextFrame);
}
BENCHMARK(BM_ScaledRetryFrame)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ScaledFreeOnly(benchmark::State& state) {
  TimeRetries(state, Rebuild, [](BuiltLevel& level) { TimedFlush(level.engine()); }, NextFrame);
}
BENCHMARK(BM_ScaledFreeOnly)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// The new level's first frame, after the retry frame.
void BM_ScaledFirstFrame(benchmark::State& state) {
  TimeRetries(state, RetryFrame<UntimedStep>, [](BuiltLevel& level) { TimedStep(level.engine()); }, nullptr);
}
BENCHMARK(BM_ScaledFirstFrame)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ScaledFrame(benchmark::State& state) {
  BuiltLevel level(BuiltLevel::CoinSpin::ModelOnly, LevelSize{}.Scaled(static_cast<int>(state.range(0))));
  TimeFramesOfPlay(state, level);
  state.counters["objects"] = static_cast<double>(level.ObjectCount());
}
BENCHMARK(BM_ScaledFrame)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
