// Cost of one tween phase with 1,000 running tweens, and proof that a steady
// frame allocates nothing (every operator new of this program is counted).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace {
std::atomic<size_t> gNews{0};
// Out of line, so the compiler does not pair the replaced new with free().
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
  gNews.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }

namespace {

using engine::Ease;
using engine::Tweens;

// 1,000 endless tweens on 1,000 objects: local heights, scales, anchored
// positions and plain floats, with a spread of eases.
void MakeTweens(float& sink) {
  for (int i = 0; i < 250; ++i) {
    engine::Transform* t = engine::GameObject::Create("t")->transform();
    engine::RectTransform* r = engine::GameObject::Create("r")->AddComponent<engine::RectTransform>();
    const float d = 0.5f + 0.001f * static_cast<float>(i);
    Tweens::LocalMoveY(t, 2.0f, d).SetLoops(-1).SetEase(Ease::OutBounce);
    Tweens::Scale(t, 1.5f, d).SetLoops(-1).SetEase(Ease::OutBack);
    Tweens::AnchorPos(r, {100.0f, 50.0f}, d).SetLoops(-1);
    Tweens::To(r, [&sink] { return sink; }, [&sink](float v) { sink = v; }, 1.0f, d).SetLoops(-1);
  }
}

// Times `frame` and counts what it allocates: a steady frame allocates nothing.
template <class Frame>
void TimeSteadyFrames(benchmark::State& state, Frame&& frame, const char* fault) {
  const size_t before = gNews.load();
  size_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  const size_t news = gNews.load() - before;
  state.counters["allocations_per_frame"] = static_cast<double>(news) / static_cast<double>(frames);
  if (news != 0) state.SkipWithError(fault);
}

void BM_TweenFrame1000(benchmark::State& state) {
  engine::Engine engine;
  float sink = 0.0f;
  MakeTweens(sink);
  engine.StepFrames(3);  // the tweens join the frame walk
  engine::TweenSystem& tweens = engine::TweenSystem::Current();
  TimeSteadyFrames(state, [&] { tweens.OnPhase(engine::FramePhase::Tweens); }, "a steady tween phase allocated");
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TweenFrame1000);

// The same tweens inside a whole engine frame (one fixed step).
void BM_EngineFrameWith1000Tweens(benchmark::State& state) {
  engine::Engine engine;
  float sink = 0.0f;
  MakeTweens(sink);
  engine.StepFrames(3);
  TimeSteadyFrames(state, [&] { engine.Step(); }, "a steady frame allocated");
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_EngineFrameWith1000Tweens);

}  // namespace
