// Level descriptions and environment sets loaded by resource path from the
// content folder: "Level/Level_7" is <root>/Level/Level_7.json, the set
// "Forest" is <root>/Enviroment/Forest.json.
//
// A missing description is nullptr without a message (the last level is found
// that way); a rejected one is nullptr too, after an error naming the file and
// the entry, so it counts as missing for the level rules. Environment sets are
// read once per LevelContent and shared by every level that names them.
//
// The game reaches its content through LevelContent::Current(); tests install
// their own folder with SetCurrent and put the previous one back afterwards.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/level/level_config.h"
#include "game/level/level_config_reader.h"

namespace Tobrenn::Halvick {

class LevelContent {
 public:
  // Without a template check, a template exists when <root>/<path>.json does.
  explicit LevelContent(std::filesystem::path root, TemplateExists templateExists = {});

  // The description at a resource path, or nullptr (see above).
  std::shared_ptr<const LevelConfig> LoadLevel(std::string_view resourcePath);
  // The environment set of a name, or none with the reason.
  ContentRead<EnviromentSetting> LoadEnviroment(std::string_view name);

  const std::filesystem::path& root() const { return root_; }

  // The content of the running game: the folder "content" under the working
  // directory until one is installed.
  static LevelContent& Current();
  // Installs a content (nullptr: back to the default); returns the one it replaces.
  static std::shared_ptr<LevelContent> SetCurrent(std::shared_ptr<LevelContent> content);

 private:
  std::filesystem::path root_;
  TemplateExists templateExists_;
  std::map<std::string, std::shared_ptr<const EnviromentSetting>, std::less<>> enviroments_;
};

}  // namespace Tobrenn::Halvick
