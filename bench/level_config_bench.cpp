// Cost of reading a level description at start-up and at every next level: a
// long level of 60 road entries, 40 walls, 150 cubes, 300 coins.
#include <benchmark/benchmark.h>

#include <string>

#include "game/level/level_config_reader.h"

namespace {

using namespace Tobrenn::Halvick;

// Builds one JSON position with y fixed at 0, so Vec(-1, 4) gives "[-1, 0, 4]".
std::string Vec(int x, int z) {
  std::string out = "[";
  out += std::to_string(x) + ", 0, " + std::to_string(z) + "]";
  return out;
}

std::string LongLevel() {
  std::string json = "{\"roads\": [";
  for (int i = 0; i < 60; ++i) {
    // The comma goes before each entry but the first, which keeps the array valid JSON. The last
    // entry, i = 59 at z = 590, leaves out the prefab key, so the text holds both forms.
    json += std::string(i ? "," : "") + "{\"position\": " + Vec(0, i * 10) + ", \"rotation\": [0, 0, 0]" +
            (i < 59 ? ", \"prefab\": \"Road/Straight10\"" : "") + "}";
  }
  json += "], \"obstacles\": [";
  for (int i = 0; i < 40; ++i) json += std::string(i ? "," : "") + "{\"position\": " + Vec(0, i * 15) + ", \"prefab\": \"Obstacle/Wall3\"}";
  json += "], \"cubes\": [";
  // x cycles through -1, 0 and 1 while z grows by 4: i = 4 gives x = 0, z = 16.
  for (int i = 0; i < 150; ++i) json += std::string(i ? "," : "") + "{\"position\": " + Vec(i % 3 - 1, i * 4) + "}";
  json += "], \"coins\": [";
  for (int i = 0; i < 300; ++i) json += std::string(i ? "," : "") + "{\"position\": " + Vec(i % 5 - 2, i * 2) + "}";
  json += "], \"items\": [{\"position\": [0, 0, 100], \"type\": \"Magnet\"}]}";
  return json;
}

void BM_ReadLevelConfig(benchmark::State& state) {
  const std::string json = LongLevel();
  LevelContentLookup lookup;
  // Accepts each template name, so the run does not depend on the prefabs named in the text.
  lookup.templateExists = [](std::string_view) { return true; };
  for (auto _ : state) {
    auto read = ReadLevelConfig("Level/Level_1.json", json, lookup);
    if (!read) state.SkipWithError(read.error.c_str());
    benchmark::DoNotOptimize(read.value);
  }
  // Iterations times text length lets the library report bytes per second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
}
BENCHMARK(BM_ReadLevelConfig)->Unit(benchmark::kMicrosecond);

}  // namespace
