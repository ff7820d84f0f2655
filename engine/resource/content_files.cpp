#include "engine/resource/content_files.h"

#include "engine/core/json_error.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

bool ParseContentJson(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error) {
  try {
    out = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    TextPosition at = ParseErrorPosition(text, e.byte);
    error = file + " at line " + std::to_string(at.line) + ", column " + std::to_string(at.column) +
            ": not valid JSON: " + JsonErrorReason(e.what());
    return false;
  } catch (const nlohmann::json::exception& e) {
    // Numbers too large for any number type end up here, without a position.
    error = file + " at the top: not valid JSON: " + JsonErrorReason(e.what());
    return false;
  }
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
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) return ContentFileStatus::Missing;
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    error = file + ": cannot be read";
    return ContentFileStatus::Malformed;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ParseContentJson(text, file, out, error) ? ContentFileStatus::Found : ContentFileStatus::Malformed;
}

}  // namespace engine
