// A content folder of tiny level descriptions in a temporary directory; the
// resource folder of the running engine once Use() is called (the folder is
// state of an engine's run, so a fixture calls it after making its engine).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/resource/resources.h"
#include "tests/support/temp_dir.h"

namespace halvick::test {

// Three road entries: two pieces and the destination mark.
inline constexpr std::string_view kTinyLevel = R"({
  "roads": [ {"position": [0, 0, 0], "prefab": "Road/Straight10"},
             {"position": [0, 0, 10], "prefab": "Road/Straight10"},
             {"position": [0, 0, 20]} ] })";

class LevelContentFolder {
 public:
  LevelContentFolder() {
    WriteFile("Road/Straight10.json", "{}");
    WriteFile("Road/Turn.json", "{}");
    WriteFile("Obstacle/Wall3.json", "{}");
    WriteFile("Terrain/Grass.json", "{}");
    WriteFile("Derco/Tree.json", "{}");
    WriteFile("Derco/Rock.json", "{}");
  }
  LevelContentFolder(const LevelContentFolder&) = delete;
  LevelContentFolder& operator=(const LevelContentFolder&) = delete;

  // The resource folder of the running engine from now on.
  void Use() const { engine::Resources::SetContentDirectory(dir_.Path()); }

  void WriteFile(const std::string& relative, std::string_view text) {
    std::filesystem::path path = dir_.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  // Descriptions 1 to `count`, all the tiny level.
  void WriteLevels(int count) {
    for (int level = 1; level <= count; ++level) WriteLevel(level, kTinyLevel);
  }
  void WriteLevel(int level, std::string_view text) {
    WriteFile("Level/Level_" + std::to_string(level) + ".json", text);
  }

  const std::filesystem::path& root() const { return dir_.Path(); }

 private:
  TempDir dir_;
};

}  // namespace halvick::test
