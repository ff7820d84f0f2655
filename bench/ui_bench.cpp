// UI costs: a frame over a canvas of 500 widgets, unchanged and with one
// widget growing, and a tap routed through them.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_objects.h"
#include "engine/ui/ui_system.h"

namespace {

// 125 cells of four widgets each (a button with its image, an icon, a label
// and a badge) in a grid over the canvas. Returns the first cell, which lies
// under every later one in draw order.
engine::RectTransform* BuildGrid(engine::Canvas* canvas, int* clicks) {
  auto* root = canvas->GetComponent<engine::RectTransform>();
  engine::RectTransform* first = nullptr;
  for (int i = 0; i < 125; ++i) {
    engine::RectTransform* cell = engine::CreateUiObject("cell" + std::to_string(i), root);
    cell->SetAnchors({0, 0}, {0, 0});
    cell->SetPivot({0, 0});
    cell->SetAnchoredPosition({float(i % 10) * 108.0f, float(i / 10) * 150.0f});
    cell->SetSizeDelta({100, 140});
    cell->gameObject()->AddComponent<engine::UiImage>();
    cell->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([clicks] { ++*clicks; });
    engine::CreateUiObject("icon", cell)->gameObject()->AddComponent<engine::UiImage>();
    auto* label = engine::CreateUiObject("label", cell)->gameObject()->AddComponent<engine::Text>();
    label->SetText(std::to_string(i));
    engine::RectTransform* badge = engine::CreateUiObject("badge", cell);
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetSizeDelta({30, 30});
    badge->gameObject()->AddComponent<engine::UiImage>();
    if (first == nullptr) first = cell;
  }
  return first;
}

struct UiBench {
  UiBench() {
    engine::Log::SetConsoleEnabled(false);
    engine::Screen::SetSize(1080, 1920);
    engine::Input::System().SetSource(&fingers);
    canvas = engine::CreateCanvas();
    first = BuildGrid(canvas, &clicks);
    eng.StepFrames(3);
  }
  engine::Engine eng;
  engine::ScriptedInput fingers;
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* first = nullptr;
  int clicks = 0;
};

void BM_UiFrame500WidgetsUnchanged(benchmark::State& state) {
  UiBench b;
  for (auto _ : state) b.eng.Step();
  state.counters["drawItems"] = double(engine::UiSystem::Current().DrawList().size());
}
BENCHMARK(BM_UiFrame500WidgetsUnchanged);

// A button growing (as a scale tween makes it): its subtree is laid out again
// and the draw list rebuilt.
void BM_UiFrame500WidgetsOneGrowing(benchmark::State& state) {
  UiBench b;
  float scale = 1.0f;
  for (auto _ : state) {
    scale = scale > 1.5f ? 1.0f : scale + 0.01f;
    b.first->transform()->SetLocalScale({scale, scale, 1});
    b.eng.Step();
  }
}
BENCHMARK(BM_UiFrame500WidgetsOneGrowing);

// Press and release on the bottom-most cell: each raycast walks past every
// widget drawn above it. Two frames per iteration.
void BM_UiTapRoutedThrough500Widgets(benchmark::State& state) {
  UiBench b;
  glm::vec2 at = b.canvas->CanvasToScreen({50, 70});
  for (auto _ : state) {
    b.fingers.Press(0, at);
    b.eng.Step();
    b.fingers.Release(0, at);
    b.eng.Step();
  }
  if (b.clicks != int(state.iterations())) state.SkipWithError("taps were not routed to the cell");
}
BENCHMARK(BM_UiTapRoutedThrough500Widgets);

}  // namespace
