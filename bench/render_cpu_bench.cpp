// The CPU half of drawing one frame of the measuring scene (2,000 cubes, 500
// coins, the HUD) with no GL context: culling, batching, shadow quads and the
// UI's quads and text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/showcase_assets.h"
#include "app/showcase_scene.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/text/glyph_atlas.h"

namespace {

// The function-local static is built on the first call and then shared by the runs at all three
// quality levels. The caller fetches it before its timed loop, so building the assets is not
// measured.
const halvick::app::ShowcaseAssets& Assets() {
  static std::unique_ptr<halvick::app::ShowcaseAssets> assets = halvick::app::MakeShowcaseAssets();
  return *assets;
}

void BM_RenderCpuFrame(benchmark::State& state) {
  const auto& assets = Assets();
  engine::Log::SetConsoleEnabled(false);
  engine::Screen::SetSize(540, 960);
  engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  {
    // The inner block ends the lives of the HUD, the font and the engine, in that order, before
    // console logging is switched back on.
    engine::Engine engine;
    engine::RenderSystem& render = engine::RenderSystem::Current();
    std::string error;
    auto font = engine::GlyphAtlas::Open(engine::GlyphAtlas::FontPath(), engine::GlyphAtlas::kDefaultPixelSize, &error);
    render.SetFont(font.get());
    auto hud = halvick::app::BuildBenchScene(assets);
    render.AddUiLayer(hud.get());
    engine.StepFrames(2);  // objects awake and started
    // One untimed build first, so work done only on the first frame stays out of the measurement.
    render.BuildFrame(540, 960);
    for (auto _ : state) {
      render.BuildFrame(540, 960);
      benchmark::DoNotOptimize(render.frame().instances().data());
    }
    // These counters describe the last frame built, so they are read before the layer and font are
    // taken away.
    const engine::FrameStats& s = render.frame().stats();
    state.counters["instances"] = s.instances;
    state.counters["batches"] = s.batches;
    state.counters["culled"] = s.culled;
    state.counters["shadows"] = s.shadows;
    state.counters["ui_commands"] = static_cast<double>(render.ui().commands().size());
    // The render system was handed raw pointers, so both are withdrawn while the HUD and font
    // still exist.
    render.RemoveUiLayer(hud.get());
    render.SetFont(nullptr);
  }
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_RenderCpuFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
