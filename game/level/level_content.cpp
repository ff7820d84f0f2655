#include "game/level/level_content.h"

#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/core/log.h"

namespace Tobrenn::Halvick {

namespace {

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

// Appends the parts; "literal" + std::string(...) trips a false -Wrestrict of g++ 12.
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out.append(part);
  return out;
}

std::shared_ptr<LevelContent>& Installed() {
  static std::shared_ptr<LevelContent> content;
  return content;
}

}  // namespace

LevelContent::LevelContent(std::filesystem::path root, TemplateExists templateExists)
    : root_(std::move(root)), templateExists_(std::move(templateExists)) {
  if (!templateExists_) {
    templateExists_ = [root = root_](std::string_view path) {
      std::error_code error;
      return std::filesystem::is_regular_file(root / (std::string(path) + ".json"), error);
    };
  }
}

std::shared_ptr<const LevelConfig> LevelContent::LoadLevel(std::string_view resourcePath) {
  const std::string fileName = std::string(resourcePath) + ".json";
  std::optional<std::string> text = ReadText(root_ / fileName);
  if (!text) return nullptr;
  LevelContentLookup lookup{templateExists_, [this](std::string_view name) { return LoadEnviroment(name); }};
  ContentRead<LevelConfig> read = ReadLevelConfig(fileName, *text, lookup);
  if (!read) engine::Log::Error(read.error + "; the description is not used");
  return read.value;
}

ContentRead<EnviromentSetting> LevelContent::LoadEnviroment(std::string_view name) {
  if (auto it = enviroments_.find(name); it != enviroments_.end()) return {it->second, {}};
  // A name is a file name, never a path: "../x" must not reach outside the folder.
  if (name.find_first_of("/\\") != std::string_view::npos || name == "." || name == "..") {
    return {nullptr, Joined({"'", name, "' is not an environment set name"})};
  }
  const std::string fileName = Joined({"Enviroment/", name, ".json"});
  std::optional<std::string> text = ReadText(root_ / fileName);
  if (!text) return {nullptr, Joined({"no environment set '", name, "' (", fileName, ")"})};
  ContentRead<EnviromentSetting> read = ReadEnviromentSetting(fileName, name, *text, templateExists_);
  if (read) enviroments_.emplace(std::string(name), read.value);
  return read;
}

LevelContent& LevelContent::Current() {
  std::shared_ptr<LevelContent>& content = Installed();
  if (!content) content = std::make_shared<LevelContent>("content");
  return *content;
}

std::shared_ptr<LevelContent> LevelContent::SetCurrent(std::shared_ptr<LevelContent> content) {
  return std::exchange(Installed(), std::move(content));
}

}  // namespace Tobrenn::Halvick
