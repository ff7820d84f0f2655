#include "engine/platform/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {
namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  // No usable $HOME (some service managers): ask the user database.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return std::filesystem::temp_directory_path();
}

// Relative values are invalid by the XDG rules and are ignored.
std::filesystem::path FromVariable(const char* name, const char* fallbackUnderHome) {
  if (const char* value = std::getenv(name); value != nullptr && value[0] == '/') return value;
  return HomeFolder() / fallbackUnderHome;
}

}  // namespace

std::filesystem::path UserConfigHome() { return FromVariable("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path UserDataHome() { return FromVariable("XDG_DATA_HOME", ".local/share"); }

}  // namespace engine
