// The few POSIX file operations the save-file store is built from, each
// reporting failure as a message that names the file and the system's reason.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>

#include "game/data/save_cipher.h"
#include "game/data/save_result.h"

namespace Tobrenn::Halvick {

// A file being written; owns its descriptor and closes it when it goes,
// whether or not it was synced.
class SaveOutputFile {
 public:
  // Makes the file anew: a stale file or a link of that name is removed first
  // (never written through), then the file is created exclusively.
  static SaveResult<SaveOutputFile> Create(const std::filesystem::path& path);

  SaveOutputFile(SaveOutputFile&& other) noexcept;
  SaveOutputFile& operator=(SaveOutputFile&& other) noexcept;
  SaveOutputFile(const SaveOutputFile&) = delete;
  SaveOutputFile& operator=(const SaveOutputFile&) = delete;
  ~SaveOutputFile();

  SaveResult<void> Append(std::span<const unsigned char> bytes);
  // Flushes the content to disk and closes the file.
  SaveResult<void> SyncAndClose();

 private:
  SaveOutputFile(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
  std::filesystem::path path_;
  int fd_ = -1;
};

// The whole content of a file; no value when the file does not exist. A link,
// folder or FIFO fails at once (a link is never followed, a FIFO never waited
// on); files larger than maxSize fail rather than fill memory.
SaveResult<std::optional<SaveBytes>> ReadSaveFileBytes(const std::filesystem::path& path, size_t maxSize);

// Makes `to` a second name of `from`'s content, replacing whatever `to` was:
// a hard link, or a synced copy where the file system has no links.
SaveResult<void> LinkOrCopySaveFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Renames in one atomic step, replacing `to`.
SaveResult<void> RenameSaveFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Flushes a directory's entries (creations, renames) to disk.
SaveResult<void> SyncSaveDirectory(const std::filesystem::path& directory);

}  // namespace Tobrenn::Halvick
