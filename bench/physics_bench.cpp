// Cost of one frame of trigger tests: a level of still volumes along a road and
// a few moving ones, as the trigger phase of the frame loop runs it.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/loop/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"
#include "engine/scene/transform.h"

namespace {

class ReportCounter : public engine::Component {
 public:
  static inline int64_t reports = 0;
  void OnTriggerEnter(engine::Collider&) override { ++reports; }
  void OnTriggerExit(engine::Collider&) override { ++reports; }
};

// `statics` volumes (cubes, coins, zones, some overlapping) on a 6-unit road,
// two per unit of its length and 50 to a road segment, and `movers` riders
// spread along it.
struct Level {
  engine::Engine engine;
  std::vector<engine::Transform*> movers;
  float roadLength;

  Level(int statics, int moverCount) : roadLength(float(statics) * 0.5f) {
    engine::Random::Seed(3);
    engine::Transform* segment = nullptr;
    for (int i = 0; i < statics; ++i) {
      if (i % 50 == 0) {
        segment = engine::GameObject::Create("segment")->transform();
        segment->SetPosition({0, 0, roadLength * float(i) / float(statics)});
      }
      auto* o = engine::GameObject::Create("volume", segment);
      o->transform()->SetLocalPosition({engine::Random::Range(-3.0f, 3.0f), 0.5f, engine::Random::Range(0.0f, 25.0f)});
      o->transform()->SetLocalEulerAngles({0, float(engine::Random::Range(0, 4)) * 90.0f, 0});
      auto* box = o->AddComponent<engine::BoxCollider>(
          glm::vec3(0), glm::vec3(engine::Random::Range(0.5f, 3.0f), engine::Random::Range(0.5f, 4.0f), 1.0f));
      box->SetIsTrigger(true);
      o->AddComponent<ReportCounter>();
    }
    for (int i = 0; i < moverCount; ++i) {
      auto* o = engine::GameObject::Create("rider");
      o->transform()->SetPosition({0, 0.5f, roadLength * float(i) / float(moverCount)});
      o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
      o->AddComponent<ReportCounter>();
      movers.push_back(o->transform());
    }
    engine::PhysicsWorld::Current().Step();  // the build's one-time insertion
  }

  // Riders move forward 0.25 units (15 units/s at 60 frames/s) and weave.
  void MoveRiders(int frame) {
    for (size_t i = 0; i < movers.size(); ++i) {
      glm::vec3 p = movers[i]->position();
      p.z += 0.25f;
      if (p.z > roadLength) p.z -= roadLength;
      p.x = 2.0f * float(((frame + int(i) * 7) % 80) - 40) / 40.0f;
      movers[i]->SetPosition(p);
    }
  }
};

void BM_TriggerFrame(benchmark::State& state) {
  Level level(int(state.range(0)), int(state.range(1)));
  engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
  int frame = 0;
  ReportCounter::reports = 0;
  for (auto _ : state) {
    level.MoveRiders(frame++);
    world.Step();
  }
  state.counters["reports/frame"] = benchmark::Counter(double(ReportCounter::reports) / double(frame));
  state.counters["pairs"] = double(world.TouchingPairCount());
}
// 5,000 still volumes and 50 moving ones; a level ten times longer; 5 movers.
BENCHMARK(BM_TriggerFrame)->Args({5000, 50})->Args({50000, 50})->Args({5000, 5})->Unit(benchmark::kMicrosecond);

// A frame in which nothing moves: the level's size costs nothing.
void BM_TriggerFrameStill(benchmark::State& state) {
  Level level(int(state.range(0)), 50);
  engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_TriggerFrameStill)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A volume that moves after the trigger step and goes at the end of the same
// frame, still listed as changed for the next step.
class MoveAndGo : public engine::Component {
 public:
  void LateUpdate() override {
    transform()->Translate({0, 0, 1});
    engine::Destroy(gameObject());
  }
};

// The frame that frees `n` volumes moved in it: each leaves the list of
// changed transforms as it goes, so the frame costs as much as it frees.
void BM_FreeMovedVolumes(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) {
    state.PauseTiming();
    for (int64_t i = 0; i < state.range(0); ++i) {
      auto* o = engine::GameObject::Create("volume");
      o->transform()->SetPosition({float(i % 100), 0, float(i / 100)});
      o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
      o->AddComponent<MoveAndGo>();
    }
    state.ResumeTiming();
    engine.Step();
  }
}
BENCHMARK(BM_FreeMovedVolumes)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
