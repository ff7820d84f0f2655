/*
 * Reads a whole regular file into a string under a size limit and sorts each failure into a status
 * with a short reason. ReadWholeFile opens the path first and examines the open descriptor, so the
 * type and size checks concern the same file that is then read. The size from fstat gives an early
 * refusal and a first buffer size; the read loop applies the limit again to the bytes that arrive.
 */
#include "engine/io/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* NotAFileReason(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a FIFO, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  return "is not a regular file";
}

// Closes the descriptor on every way out.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FileReadStatus ReadWholeFile(const std::filesystem::path& path, size_t maxBytes, std::string& bytes,
                             std::string& reason) {
  bytes.clear();
  // Non-blocking, so that opening a FIFO without a writer returns at once.
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) {
    // Saved at once, since building the reason string may change errno.
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) {
      reason = "no such file";
      return FileReadStatus::Missing;
    }
    reason = std::string("cannot be opened: ") + std::strerror(err);
    return FileReadStatus::Failed;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) {
    reason = std::string("cannot be examined: ") + std::strerror(errno);
    return FileReadStatus::Failed;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = NotAFileReason(info.st_mode);
    return FileReadStatus::NotAFile;
  }
  auto tooLarge = [&](size_t size) {
    reason = "is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
    return FileReadStatus::TooLarge;
  };
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) return tooLarge(static_cast<size_t>(info.st_size));
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t have = 0;
  for (;;) {
    // The file may have grown since fstat: read one byte past the limit to see it.
    if (have == bytes.size()) {
      if (have > maxBytes) return tooLarge(have);
      // The buffer must have room here, because a zero-length read returns 0 and would pass for
      // the end of the file. With a limit of 100000 and a file of just that size, it grows to
      // 100001: the next read returns 0 if the file is complete, or 1 if it is too large.
      bytes.resize(std::min(have + 65536, maxBytes + 1));
    }
    ssize_t n = ::read(file.fd, bytes.data() + have, bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = std::string("cannot be read: ") + std::strerror(errno);
      bytes.clear();
      return FileReadStatus::Failed;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  // Cuts off the part of the buffer that no read filled, also when the file shrank after fstat.
  bytes.resize(have);
  if (have > maxBytes) return tooLarge(have);
  return FileReadStatus::Read;
}

}  // namespace engine
