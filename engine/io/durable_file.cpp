#include "engine/io/durable_file.h"

#include "engine/io/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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
  return DurableFile(file).Write(bytes, error);
}

DurableFile::DurableFile(std::filesystem::path file) : file_(std::move(file)), folder_(file_.parent_path()) {
  if (folder_.empty()) folder_ = ".";
  temp_ = file_;
  temp_ += ".tmp";
}

bool DurableFile::Write(std::string_view bytes, std::string& error) const {
  const std::filesystem::path& file = file_;
  const std::filesystem::path& folder = folder_;
  const std::filesystem::path& temp = temp_;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "create folder \"" + folder.string() + "\": " + ec.message();
    return false;
  }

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
  if (!SyncFolder(folder, error)) return false;
#ifdef __EMSCRIPTEN__
  // In a browser the files live in memory: the whole file system is copied to
  // IndexedDB (mounted by the page) after each write, so a closed tab keeps it.
  // One copy at a time; a write during a copy asks for one more after it.
  EM_ASM({
    if (typeof FS === "undefined" || !FS.syncfs) return;
    var s = Module.halvickStorage || (Module.halvickStorage = {busy : false, again : false, copies : 0});
    function copy() {
      s.busy = true;
      FS.syncfs(false, function(err) {
        if (err) console.warn("halvick: storage sync failed: " + err);
        s.busy = false;
        s.copies++;
        if (s.again) {
          s.again = false;
          copy();
        }
      });
    }
    if (s.busy) s.again = true; else copy();
  });
#endif
  return true;
}

}  // namespace engine
