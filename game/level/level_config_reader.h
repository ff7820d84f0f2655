// Reading level descriptions and environment sets from their JSON text.
//
// The reader needs no engine: what a description names (templates,
// environment sets) is looked up through callbacks, so the same code runs in
// the game, in tools and in the fuzz target. A description that breaks an
// invariant is rejected with one message naming the file and the entry:
//   "Level/Level_4.json: /roads/2/prefab: no template 'Road/Straigt10'"
// (a JSON pointer; a syntax error names the line and column instead).
//
// Level JSON (every field but "roads" may be left out):
//   { "roads":        [ {"position": [x,y,z], "rotation": [x,y,z], "prefab": "Road/Straight10",
//                        "isReverse": false}, ... ],      at least three; the last needs no prefab
//     "obstacles":    [ {"position", "rotation", "prefab"} ],
//     "cubes":        [ {"position", "rotation", "prefab"} ],  prefab may be left out or null
//     "coins":        [ {"position", "rotation"} ],
//     "items":        [ {"position", "rotation", "type": "Magnet" | "SpeedUp" | "None"} ],
//     "enviroment":   "Forest" or null,
//     "dercoObjects": [ {"position", "rotation", "scale"} ] }
// "position" is required, "rotation" defaults to zero and "scale" to one.
// An item of type "None" places nothing and is dropped when read, so a loaded
// description holds only Magnet and SpeedUp. Unknown fields are errors (they
// are usually misspelt known ones).
//
// Environment JSON: { "terrainPrefab": "Terrain/Grass", "dercoPrefab": ["Derco/Tree", ...] }
// with a terrain and at least one decoration template.
//
// Limits (a description beyond them is refused): the counts below per list,
// and the nesting and file size of every content file (engine/core/json_text.h,
// engine/resource/content_files.h).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/level/level_config.h"

namespace Tobrenn::Halvick {

// Most entries of each list of one level description (shipped levels use a
// few dozen), and of decoration templates in one environment set.
inline constexpr size_t MAX_ROADS = 500;
inline constexpr size_t MAX_OBSTACLES = 500;
inline constexpr size_t MAX_CUBES = 1000;
inline constexpr size_t MAX_COINS = 1000;
inline constexpr size_t MAX_ITEMS = 100;
inline constexpr size_t MAX_DERCO_OBJECTS = 500;
inline constexpr size_t MAX_DERCO_PREFABS = 100;

// A read that gives a value or an error message, never both.
template <class T>
struct ContentRead {
  std::shared_ptr<const T> value;
  std::string error;
  explicit operator bool() const { return value != nullptr; }
};

// True when a template of that resource path exists. An empty function
// accepts every path.
using TemplateExists = std::function<bool(std::string_view path)>;
// The environment set of a name; on failure the error says why.
using EnviromentLookup = std::function<ContentRead<EnviromentSetting>(std::string_view name)>;

struct LevelContentLookup {
  TemplateExists templateExists;
  EnviromentLookup enviroment;  // empty: every named set is an error
};

// `fileName` only labels the messages ("Level/Level_4.json").
ContentRead<LevelConfig> ReadLevelConfig(std::string_view fileName, std::string_view json,
                                         const LevelContentLookup& lookup);

// `name` becomes the set's asset name.
ContentRead<EnviromentSetting> ReadEnviromentSetting(std::string_view fileName, std::string_view name,
                                                     std::string_view json,
                                                     const TemplateExists& templateExists);

// The same from a parsed document (for loaders that parse files themselves).
ContentRead<LevelConfig> ReadLevelConfigDocument(std::string_view fileName, const nlohmann::json& root,
                                                 const LevelContentLookup& lookup);
ContentRead<EnviromentSetting> ReadEnviromentSettingDocument(std::string_view fileName, std::string_view name,
                                                             const nlohmann::json& root,
                                                             const TemplateExists& templateExists);

}  // namespace Tobrenn::Halvick
