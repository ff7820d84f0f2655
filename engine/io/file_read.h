// Reading a whole file that comes from outside the program (content,
// settings): a folder, FIFO, socket or device where a file should be is
// refused without blocking, and so is a file larger than the caller allows.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Content files are small; anything larger is refused before it is read.
inline constexpr size_t kMaxContentFileBytes = size_t{16} << 20;

enum class FileReadStatus {
  Read,      // `bytes` holds the whole file
  Missing,   // no such file (or a folder on the way is missing)
  NotAFile,  // a folder, FIFO, socket or device
  TooLarge,  // more than `maxBytes`
  Failed,    // the system refused (permissions, an I/O error)
};

// Reads `path` into `bytes`. Anything but Read leaves a short reason in
// `reason` ("is a folder, not a file", "cannot be read: Permission denied").
FileReadStatus ReadWholeFile(const std::filesystem::path& path, size_t maxBytes, std::string& bytes,
                             std::string& reason);

}  // namespace engine
