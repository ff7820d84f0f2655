// Cost of looking up and filling texts, and of an unchanged label per frame.
#include <benchmark/benchmark.h>

#include "engine/text/localization.h"
#include "engine/text/localized_text.h"

namespace {

void LoadSample() {
  engine::Localization::Clear();
  engine::Localization::LoadText("en", R"({"m_multiplier": "Bonus x{PARAM}", "k_yes": "Yes"})", "en.json");
  engine::Localization::LoadText("de", R"({"k_yes": "Ja"})", "de.json");
  engine::Localization::SetLanguage("de");
}

void BM_LocalizationGet(benchmark::State& state) {
  LoadSample();
  for (auto _ : state) benchmark::DoNotOptimize(engine::Localization::Get("k_yes"));
}
BENCHMARK(BM_LocalizationGet);

void BM_LocalizationFormat(benchmark::State& state) {
  LoadSample();
  for (auto _ : state) benchmark::DoNotOptimize(engine::Localization::Format("m_multiplier", {{"PARAM", "4"}}));
}
BENCHMARK(BM_LocalizationFormat);

// What a label pays each frame when nothing changed: a version comparison.
void BM_LocalizedTextUnchanged(benchmark::State& state) {
  LoadSample();
  engine::LocalizedText label("m_multiplier");
  label.SetParam("PARAM", "4");
  label.Text();
  for (auto _ : state) benchmark::DoNotOptimize(label.Text().size());
}
BENCHMARK(BM_LocalizedTextUnchanged);

}  // namespace
