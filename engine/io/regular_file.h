// Reading outside data (saves, preferences) without being led astray: the
// file is opened without following a link and without waiting on a FIFO, and
// only a regular file of bounded size is read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct RegularFileRead {
  enum class Status {
    Read,     // `bytes` holds the whole content
    Missing,  // nothing at the path
    Refused,  // a link, folder, FIFO or device, too large, or unreadable: `error` says which
  };
  Status status = Status::Missing;
  std::string bytes;
  std::string error;  // "<path>: <reason>" when Refused
};

// Reads `path` when it is a regular file of at most `maxSize` bytes. A link
// is never followed (wherever it points), a FIFO is never waited on.
RegularFileRead ReadRegularFile(const std::filesystem::path& path, size_t maxSize);

// What stands at `path` without following a link: "a folder", "a link",
// "a FIFO", ...; empty for a regular file or nothing at all.
std::string NotARegularFile(const std::filesystem::path& path);

// Creates `path` afresh for writing: a stale file or link of that name is
// removed first (a link is removed, never written through), then the file is
// made with O_EXCL | O_NOFOLLOW, so nothing but a new file in that folder is
// ever written. Returns the descriptor, or -1 with `error` set.
int CreateFreshFile(const std::filesystem::path& path, std::string& error);

}  // namespace engine
