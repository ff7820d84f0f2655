#include "engine/io/keep_aside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Enough for any real history of damaged files; past it something is wrong.
constexpr int kMaxKeptFiles = 1000;

}  // namespace

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string& error) {
  for (int n = 1; n <= kMaxKeptFiles; ++n) {
    std::filesystem::path aside = file;
    aside += ".damaged";
    if (n > 1) {
      aside += ".";  // added step by step: g++ 12 misreports "literal" + string&& at -O2
      aside += std::to_string(n);
    }
    // RENAME_NOREPLACE: a name taken in the meantime is skipped, not overwritten.
#ifdef __EMSCRIPTEN__
    errno = ENOSYS;  // a browser's file system has no such rename; one thread, so checking first is exact
#else
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
#endif
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system without the no-replace rename: check first instead.
      std::error_code ec;
      if (std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found) continue;
      if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
    }
    error = file.string() + ": cannot keep it aside as " + aside.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  error = file.string() + ": cannot keep it aside: " + std::to_string(kMaxKeptFiles) + " damaged copies are kept already";
  return std::nullopt;
}

}  // namespace engine
