/*
 * Wraps the system calls behind a crash-tolerant file replacement. SaveFileStore::Write creates a
 * SaveOutputFile under the temporary name, appends the bytes, calls SyncAndClose, links the old
 * save to the backup name, renames the new file into place and flushes the directory. That order
 * matters: content must be on disk before the rename exposes it, and the directory flush comes
 * last to make the rename itself durable.
 */
#include "game/data/save_file_io.h"

#include "engine/io/regular_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tobrenn::Halvick {
namespace {

// Takes the error number as an argument because later calls, such as close, may overwrite errno.
std::string SystemError(const std::filesystem::path& path, std::string_view what, int error) {
  return path.string() + ": " + std::string(what) + ": " + std::strerror(error);
}

// Owns a descriptor opened for reading a directory.
struct InputFd {
  int fd = -1;
  ~InputFd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// [SECTION] SaveOutputFile

SaveResult<SaveOutputFile> SaveOutputFile::Create(const std::filesystem::path& path) {
  std::string error;
  int fd = engine::CreateFreshFile(path, error);
  if (fd < 0) return SaveResult<SaveOutputFile>::Failure(error);
  return SaveResult<SaveOutputFile>::Success(SaveOutputFile(path, fd));
}

// The source is left with -1, so just one object closes the descriptor.
SaveOutputFile::SaveOutputFile(SaveOutputFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

SaveOutputFile& SaveOutputFile::operator=(SaveOutputFile&& other) noexcept {
  // Without this test, self-assignment would close the descriptor the object still needs.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

SaveOutputFile::~SaveOutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

SaveResult<void> SaveOutputFile::Append(std::span<const unsigned char> bytes) {
  if (fd_ < 0) return SaveResult<void>::Failure(path_.string() + ": write after close");
  // write may take fewer bytes than offered: if 200 of 300 are taken, the next round offers the
  // remaining 100. Empty input succeeds without a call.
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      // A signal arrived before anything was written, so the same bytes are offered again.
      if (errno == EINTR) continue;
      return SaveResult<void>::Failure(SystemError(path_, "cannot write", errno));
    }
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return SaveResult<void>::Success();
}

SaveResult<void> SaveOutputFile::SyncAndClose() {
  if (fd_ < 0) return SaveResult<void>::Failure(path_.string() + ": sync after close");
  // Ownership is given up before the calls that can fail, so the destructor cannot close the
  // number again, by which time it might belong to another file.
  int fd = std::exchange(fd_, -1);
  if (::fsync(fd) != 0) {
    // Saved first, as close may change errno and hide why the flush failed.
    int error = errno;
    ::close(fd);
    return SaveResult<void>::Failure(SystemError(path_, "cannot flush to disk", error));
  }
  if (::close(fd) != 0) return SaveResult<void>::Failure(SystemError(path_, "cannot close", errno));
  return SaveResult<void>::Success();
}

// [SECTION] Whole-file operations

SaveResult<std::optional<SaveBytes>> ReadSaveFileBytes(const std::filesystem::path& path, size_t maxSize) {
  using Result = SaveResult<std::optional<SaveBytes>>;
  engine::RegularFileRead read = engine::ReadRegularFile(path, maxSize);
  switch (read.status) {
    // A missing file is a success without a value, which lets callers tell "no save" from "cannot
    // read".
    case engine::RegularFileRead::Status::Missing: return Result::Success(std::nullopt);
    case engine::RegularFileRead::Status::Refused: return Result::Failure(read.error);
    case engine::RegularFileRead::Status::Read: break;
  }
  return Result::Success(SaveBytes(read.bytes.begin(), read.bytes.end()));
}

SaveResult<void> LinkOrCopySaveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  // A crash between the unlink and the link loses only the older copy; `from` is never touched.
  if (::unlink(to.c_str()) != 0 && errno != ENOENT) {
    return SaveResult<void>::Failure(SystemError(to, "cannot remove the older file", errno));
  }
  // link does not replace an existing name, hence the unlink above. Afterwards both names share
  // one content, so the save must be replaced by rename and never written in place, or the backup
  // would change with it.
  if (::link(from.c_str(), to.c_str()) == 0) return SaveResult<void>::Success();

  // Some file systems have no hard links: copy instead.
  auto content = ReadSaveFileBytes(from, SIZE_MAX);
  if (!content) return SaveResult<void>::Failure(content.Error());
  // Here a missing source is a failure, unlike in ReadSaveFileBytes, since there is nothing to
  // keep.
  if (!content.Value()) return SaveResult<void>::Failure(from.string() + ": vanished before it could be kept");
  auto out = SaveOutputFile::Create(to);
  if (!out) return SaveResult<void>::Failure(out.Error());
  if (auto appended = out.Value().Append(*content.Value()); !appended) return appended;
  return out.Value().SyncAndClose();
}

SaveResult<void> RenameSaveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Both names must be on the same file system, as rename cannot move content across. Only the
  // name `to` is switched, so another hard link to its old content keeps that content.
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return SaveResult<void>::Failure(SystemError(from, "cannot rename to " + to.string(), errno));
  }
  return SaveResult<void>::Success();
}

SaveResult<void> SyncSaveDirectory(const std::filesystem::path& directory) {
  // O_DIRECTORY makes the open fail on anything but a directory; InputFd closes the descriptor on
  // each return below.
  InputFd dir{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0) return SaveResult<void>::Failure(SystemError(directory, "cannot open the directory", errno));
  if (::fsync(dir.fd) != 0) return SaveResult<void>::Failure(SystemError(directory, "cannot flush the directory", errno));
  return SaveResult<void>::Success();
}

}  // namespace Tobrenn::Halvick
