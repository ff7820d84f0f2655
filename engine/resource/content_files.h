// Reading JSON content files: text to a document, with syntax errors placed by
// line and column.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

enum class ContentFileStatus { Found, Missing, Malformed };

// Content files are small; a larger one is refused before it is read.
inline constexpr size_t kMaxContentFileBytes = size_t{16} << 20;

// Reads the file at `full` (a folder, FIFO, link or device there is refused
// without waiting on it). Missing leaves `error` empty; Malformed sets it to
// "<file>: <reason>", `file` being the name used in messages.
ContentFileStatus ReadContentFile(const std::filesystem::path& full, const std::string& file, std::string& text,
                                  std::string& error);

// Parses JSON text; `file` names it in the error.
bool ParseContentJson(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error);

// Reads and parses <directory>/<path>.json. `file` gets the name used in
// messages ("<path>.json"). Paths that climb out of the folder count as missing.
ContentFileStatus ReadContentJson(const std::filesystem::path& directory, std::string_view path, std::string& file,
                                  nlohmann::json& out, std::string& error);

}  // namespace engine
