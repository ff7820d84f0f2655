// Moving an unreadable file out of the way without destroying it, so that a
// fresh one can take its name and the old one stays for inspection.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Renames `file` to "<file>.damaged", or when that name is taken to
// "<file>.damaged.2", ".3", ...: an earlier kept file is never replaced. The
// file itself is moved, never followed. Returns the new name, or nothing with
// `error` set (the file then stays where it was).
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string& error);

}  // namespace engine
