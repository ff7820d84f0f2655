/*
 * Content passes through two steps, a size-limited read and a JSON parse, and both report errors
 * under the short content name instead of the full path. ReadContentJson chains them and checks
 * the path before touching the disk.
 */
#include "engine/resource/content_files.h"

#include "engine/core/json_text.h"
#include "engine/io/regular_file.h"

namespace engine {

bool ParseContentJson(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error) {
  JsonTextError failure;
  if (ParseJsonText(text, out, failure)) return true;
  error = failure.Message(file);
  return false;
}

ContentFileStatus ReadContentFile(const std::filesystem::path& full, const std::string& file, std::string& text,
                                  std::string& error) {
  RegularFileRead read = ReadRegularFile(full, kMaxContentFileBytes);
  if (read.status == RegularFileRead::Status::Missing) return ContentFileStatus::Missing;
  if (read.status == RegularFileRead::Status::Refused) {
    // The reason without the full path the reader puts first.
    const std::string prefix = full.string() + ": ";
    // With the full path "/data/Wall.json" and the name "Wall.json", "/data/Wall.json: reason"
    // becomes "Wall.json: reason". Text without that prefix is kept whole.
    error = file + ": " + (read.error.starts_with(prefix) ? read.error.substr(prefix.size()) : read.error);
    return ContentFileStatus::Malformed;
  }
  text = std::move(read.bytes);
  return ContentFileStatus::Found;
}

namespace {

// The test looks at the text alone. Any ".." part is refused, even in "a/../b", which would stay
// inside, while "a..b" passes because whole parts are compared.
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
  // The name is set before any check, so the caller has it for messages even when the result is
  // Missing.
  file = std::string(path) + ".json";
  if (directory.empty() || !SafeRelative(path)) return ContentFileStatus::Missing;
  std::filesystem::path full = directory / file;
  std::string text;
  ContentFileStatus read = ReadContentFile(full, file, text, error);
  if (read != ContentFileStatus::Found) return read;
  return ParseContentJson(text, file, out, error) ? ContentFileStatus::Found : ContentFileStatus::Malformed;
}

}  // namespace engine
