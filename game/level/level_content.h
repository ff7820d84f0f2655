// Level descriptions and environment sets as resources: "Level/Level_7" is
// <content>/Level/Level_7.json and the set "Forest" is
// <content>/Enviroment/Forest.json, read through engine::Resources (each file
// once). A template a description names must load as a template.
//
// A missing description is nullptr without a message (the last level is found
// that way); a rejected one is nullptr too, after an error naming the file and
// the entry, so it counts as missing for the level rules.
#pragma once

#include <memory>
#include <string_view>

#include "game/level/level_config.h"
#include "game/level/level_config_reader.h"

namespace Tobrenn::Halvick {

// Folder of the environment sets, as a resource path prefix.
inline constexpr std::string_view kEnviromentFolder = "Enviroment/";

// Registers the two readers with engine::Resources. The loads below do it
// themselves; calling it again changes nothing.
void RegisterLevelContent();

// The description at a resource path, or nullptr (see above).
std::shared_ptr<const LevelConfig> LoadLevelConfig(std::string_view resourcePath);

// The environment set of a name (a file name, no folders), or none with the reason.
ContentRead<EnviromentSetting> LoadEnviromentSetting(std::string_view name);

}  // namespace Tobrenn::Halvick
