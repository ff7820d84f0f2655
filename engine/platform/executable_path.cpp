/*
 * Reads the /proc/self/exe link and drops the file name; a failed read gives an empty path.
 */
#include "engine/platform/executable_path.h"

#include <system_error>

namespace engine {

std::filesystem::path ExecutableDirectory() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) return {};
  return self.parent_path();
}

}  // namespace engine
