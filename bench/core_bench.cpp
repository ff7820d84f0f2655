// Frame-loop costs of the engine core.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0.0f;
  void Update() override { angle += 1.0f; }
};

class Idle : public engine::Component {};

class Waiter : public engine::Component {
 public:
  engine::Routine Wait() {
    // The wait is far longer than a frame, so that the benchmark measures routines that are
    // waiting and not ones that resume; the endless loop keeps a resumed one from finishing.
    for (;;) co_await engine::WaitForSeconds{1000.0f};
  }
};

void BM_FrameOver5000Components(benchmark::State& state) {
  // Keeps console output out of the measured time.
  engine::Log::SetConsoleEnabled(false);
  engine::Engine eng;
  for (int i = 0; i < 5000; ++i) {
    auto* go = engine::GameObject::Create("o");
    // Half do per-frame work, half are data only and cost nothing per frame.
    if (i % 2 == 0) {
      go->AddComponent<Spinner>();
    } else {
      go->AddComponent<Idle>();
    }
  }
  // One untimed frame first, so that work done only on the components' first frame is not counted.
  eng.Step();
  for (auto _ : state) eng.Step();
}
BENCHMARK(BM_FrameOver5000Components);

void BM_FrameWith10000WaitingRoutines(benchmark::State& state) {
  engine::Engine eng;
  auto* w = engine::GameObject::Create("w")->AddComponent<Waiter>();
  // All routines belong to one component, so the cost of many objects does not mix with theirs.
  for (int i = 0; i < 10000; ++i) w->StartCoroutine(w->Wait());
  eng.Step();
  for (auto _ : state) eng.Step();
}
BENCHMARK(BM_FrameWith10000WaitingRoutines);

}  // namespace
