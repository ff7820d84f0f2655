/*
 * Hooks the level and environment readers into engine::Resources and offers the two load functions
 * on top. A load registers the readers first, then asks Resources, which hands the parsed document
 * to the matching loader. The level loader passes LoadEnviromentSetting on as a lookup, so reading
 * one level loads the set it names through the same registry.
 */
#include "game/level/level_content.h"

#include <initializer_list>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/resource/resources.h"

namespace Tobrenn::Halvick {

namespace {

// Appends the parts; "literal" + std::string(...) trips a false -Wrestrict of g++ 12.
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out.append(part);
  return out;
}

bool TemplateLoads(std::string_view path) { return engine::Resources::LoadTemplate(path) != nullptr; }

// "Enviroment/Forest.json" -> "Forest".
std::string_view SetName(std::string_view file) {
  // Either cut may find nothing to remove. The result views the caller's characters, so it must
  // not outlive them.
  if (size_t slash = file.rfind('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  if (file.ends_with(".json")) file.remove_suffix(5);
  return file;
}

}  // namespace

void RegisterLevelContent() {
  // The initialiser runs once; it must not load content itself, since re-entering it is undefined
  // in C++.
  static const bool registered = [] {
    engine::Resources::RegisterLoader<LevelConfig>(
        [](const nlohmann::json& document, const std::string& file, std::string& error) {
          LevelContentLookup lookup{TemplateLoads, LoadEnviromentSetting};
          ContentRead<LevelConfig> read = ReadLevelConfigDocument(file, document, lookup);
          error = read.error;
          return read.value;
        });
    engine::Resources::RegisterLoader<EnviromentSetting>(
        [](const nlohmann::json& document, const std::string& file, std::string& error) {
          ContentRead<EnviromentSetting> read = ReadEnviromentSettingDocument(file, SetName(file), document, TemplateLoads);
          error = read.error;
          return read.value;
        });
    return true;
  }();
  (void)registered;
}

std::shared_ptr<const LevelConfig> LoadLevelConfig(std::string_view resourcePath) {
  RegisterLevelContent();
  return engine::Resources::Load<LevelConfig>(resourcePath);
}

ContentRead<EnviromentSetting> LoadEnviromentSetting(std::string_view name) {
  RegisterLevelContent();
  // The name is appended to a folder, so separators and dot names are refused before a path is
  // built.
  if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name == "." || name == "..") {
    return {nullptr, Joined({"'", name, "' is not an environment set name"})};
  }
  std::string whyNot;
  // The cast holds because the same type is requested through typeid.
  auto set = std::static_pointer_cast<const EnviromentSetting>(
      engine::Resources::LoadErased(Joined({kEnviromentFolder, name}), typeid(EnviromentSetting), &whyNot));
  if (set != nullptr) return {set, {}};
  // A broken set says what is wrong where; a missing one only that it is missing.
  if (whyNot.starts_with("no such file")) {
    whyNot = Joined({"no environment set '", name, "' (", kEnviromentFolder, name, ".json)"});
  }
  return {nullptr, whyNot};
}

}  // namespace Tobrenn::Halvick
