#include "engine/io/durable_file.h"

#include "engine/io/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::string Reason(const char* step, int err) { return std::string(step) + ": " + std::strerror(err); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The rename is only durable once the folder entry itself is on disk.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = Reason("open folder", errno);
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  if (!ok) error = Reason("sync folder", errno);
  ::close(fd);
  return ok;
}

}  // namespace

bool WriteFileDurably(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "create folder \"" + folder.string() + "\": " + ec.message();
    return false;
  }

  std::filesystem::path temp = file;
  temp += ".tmp";
  std::string createError;
  int fd = CreateFreshFile(temp, createError);
  if (fd < 0) {
    error = "create temporary file: " + createError;
    return false;
  }
  bool ok = WriteAll(fd, bytes);
  if (!ok) error = Reason("write temporary file", errno);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = Reason("sync temporary file", errno);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = Reason("close temporary file", errno);
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    error = Reason("rename temporary file", errno);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  return SyncFolder(folder, error);
}

}  // namespace engine
