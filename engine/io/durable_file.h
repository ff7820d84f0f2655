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

// The same for a file written again and again (the preferences): the folder
// and the temporary file's path are worked out once, so a write that
// succeeds allocates nothing.
class DurableFile {
 public:
  explicit DurableFile(std::filesystem::path file);

  bool Write(std::string_view bytes, std::string& error) const;
  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
  std::filesystem::path folder_;  // "." for a bare file name
  std::filesystem::path temp_;    // "<file>.tmp"
};

}  // namespace engine
