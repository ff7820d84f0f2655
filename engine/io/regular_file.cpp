/*
 * Reads and creates files without following a link at the last part of the path. ReadRegularFile
 * checks type and size on the open descriptor, then reads in chunks and holds to the limit as it
 * goes. CreateFreshFile removes what stands under the name and insists on creating the file
 * itself, so it never writes into an existing one. Its error message gets the kind of obstacle
 * from NotARegularFile.
 */
#include "engine/io/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string Failure(const std::filesystem::path& path, const std::string& what) { return path.string() + ": " + what; }

std::string SystemFailure(const std::filesystem::path& path, const char* what, int error) {
  return Failure(path, std::string(what) + ": " + std::strerror(error));
}

const char* KindOf(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// Closes the descriptor on every return path; a copy would close the same descriptor twice.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string NotARegularFile(const std::filesystem::path& path) {
  struct stat info {};
  // lstat examines a link itself, not its target. A failed lstat gives the same empty string as a
  // regular file, so an empty result does not prove that the file exists.
  if (::lstat(path.c_str(), &info) != 0) return {};
  return KindOf(info.st_mode);
}

RegularFileRead ReadRegularFile(const std::filesystem::path& path, size_t maxSize) {
  RegularFileRead out;
  auto refuse = [&](std::string error) {
    out.status = RegularFileRead::Status::Refused;
    out.error = std::move(error);
    return out;
  };
  // O_NONBLOCK: opening a FIFO with no writer returns at once instead of hanging.
  Fd in{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0) {
    int error = errno;
    // A missing file is not a refusal: the result goes back with its initial status and no error
    // text.
    if (error == ENOENT) return out;
    // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a link.
    if (error == ELOOP) return refuse(Failure(path, "is a link; links are not followed"));
    return refuse(SystemFailure(path, "cannot open", error));
  }
  struct stat info {};
  if (::fstat(in.fd, &info) != 0) return refuse(SystemFailure(path, "cannot inspect", errno));
  if (!S_ISREG(info.st_mode)) return refuse(Failure(path, std::string("is ") + KindOf(info.st_mode) + ", not a file"));
  if (static_cast<unsigned long long>(info.st_size) > maxSize) {
    return refuse(Failure(path, std::to_string(info.st_size) + " bytes is more than the " + std::to_string(maxSize) +
                                    " bytes such a file may hold"));
  }
  std::string bytes;
  char buffer[4096];
  for (;;) {
    ssize_t got = ::read(in.fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return refuse(SystemFailure(path, "cannot read", errno));
    }
    if (got == 0) break;
    // Checked before appending, so the string never exceeds the limit. With maxSize 5000, chunks
    // of 4096 and 904 bytes pass, while 4096 and 905 are refused.
    if (bytes.size() + static_cast<size_t>(got) > maxSize) return refuse(Failure(path, "grew while it was read"));
    bytes.append(buffer, static_cast<size_t>(got));
  }
  out.status = RegularFileRead::Status::Read;
  out.bytes = std::move(bytes);
  return out;
}

int CreateFreshFile(const std::filesystem::path& path, std::string& error) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    // Kept before NotARegularFile runs, since its lstat may overwrite errno.
    int err = errno;
    std::string kind = NotARegularFile(path);
    error = kind.empty() ? SystemFailure(path, "cannot remove the stale file", err)
                         : Failure(path, "is " + kind + " and cannot be replaced");
    return -1;
  }
  // With O_EXCL, a name that reappears after the unlink makes the open fail instead of being
  // reused. Mode 0600 gives access to the owner only, and the caller must close the returned
  // descriptor.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) error = SystemFailure(path, "cannot create", errno);
  return fd;
}

}  // namespace engine
