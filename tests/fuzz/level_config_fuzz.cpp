// Fuzz target of the level-description reader: arbitrary bytes as a level
// description and as an environment set it names. Whatever the input, the
// read gives a description or an error naming the file; an accepted
// description keeps the invariants the level builder relies on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/level/level_config_reader.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace Tobrenn::Halvick;

void Require(bool condition, const char* what) { fuzz::Require(condition, "level_config_fuzz", what); }

// Some names exist and some do not, so both answers are reached.
bool KnownTemplate(std::string_view path) { return !path.empty() && path.find('x') == std::string_view::npos; }

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  LevelContentLookup lookup;
  lookup.templateExists = KnownTemplate;
  // "Forest" is a good set; any other name reads the input itself as a set.
  lookup.enviroment = [text](std::string_view name) {
    constexpr std::string_view kForest = R"({"terrainPrefab": "Terrain/Grass", "dercoPrefab": ["Derco/Tree"]})";
    return ReadEnviromentSetting("Enviroment/Fuzz.json", name, name == "Forest" ? kForest : text, KnownTemplate);
  };

  ContentRead<LevelConfig> read = ReadLevelConfig("Level/Level_1.json", text, lookup);
  Require((read.value == nullptr) != read.error.empty(), "a read gives a value or an error, never both");
  if (!read) {
    fuzz::RequireNamesFile(read.error, "Level/Level_1.json", "level_config_fuzz");
    return 0;
  }
  const LevelConfig& config = *read.value;
  Require(config.roads.size() >= 3, "fewer than three road entries accepted");
  for (size_t i = 0; i + 1 < config.roads.size(); ++i) {
    Require(KnownTemplate(config.roads[i].prefab), "a road piece without a known template");
  }
  for (const auto& road : config.roads) Require(Finite(road.position) && Finite(road.rotation), "non-finite road");
  for (const auto& o : config.obstacles) Require(KnownTemplate(o.prefab), "an obstacle without a known template");
  for (const auto& c : config.cubes) Require(c.prefab.empty() || KnownTemplate(c.prefab), "unknown cube template");
  for (const auto& item : config.items) {
    Require(item.type == CollectableType::Magnet || item.type == CollectableType::SpeedUp, "a power-up of no type");
  }
  if (config.enviroment) {
    Require(KnownTemplate(config.enviroment->terrainPrefab), "an environment without terrain");
    Require(!config.enviroment->dercoPrefab.empty(), "an environment without decoration");
  }
  for (const auto& d : config.dercoObjects) Require(Finite(d.scale), "non-finite decoration scale");
  return 0;
}
