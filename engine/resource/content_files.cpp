#include "engine/resource/content_files.h"

#include "engine/core/json_text.h"
#include "engine/io/file_read.h"

namespace engine {

bool ParseContentJson(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error) {
  JsonTextError failure;
  if (ParseJsonText(text, out, failure)) return true;
  const std::string place = failure.placed ? "line " + std::to_string(failure.at.line) + ", column " +
                                                 std::to_string(failure.at.column)
                                           : std::string("the top");
  error = file + " at " + place + ": not valid JSON: " + failure.reason;
  return false;
}

namespace {

bool SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  std::filesystem::path p{std::string(path)};
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

ContentFileStatus ReadContentJson(const std::filesystem::path& directory, std::string_view path, std::string& file,
                                  nlohmann::json& out, std::string& error) {
  file = std::string(path) + ".json";
  if (directory.empty() || !SafeRelative(path)) return ContentFileStatus::Missing;
  std::filesystem::path full = directory / file;
  std::string text;
  std::string why;
  switch (ReadWholeFile(full, kMaxContentFileBytes, text, why)) {
    case FileReadStatus::Read:
      break;
    case FileReadStatus::Missing:
      return ContentFileStatus::Missing;
    default:
      error = file + ": " + why;
      return ContentFileStatus::Malformed;
  }
  return ParseContentJson(text, file, out, error) ? ContentFileStatus::Found : ContentFileStatus::Malformed;
}

}  // namespace engine
