// Whole-file replacement that survives a crash or power cut at any moment:
// readers see either the old contents or the new, never a mix.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to "<file>.tmp", syncs it, renames it over `file` and syncs
// the folder. The temporary file is always made anew (a stale file or a link
// planted under its name is removed, never written through); a link at `file`
// is replaced by the new file, its target left alone. Creates missing parent folders. On failure returns false, leaves
// `file` as it was and puts a one-line reason (step and system error) in `error`.
bool WriteFileDurably(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace engine
