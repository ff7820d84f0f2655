#include "engine/platform/system_url_opener.h"

#include "engine/core/log.h"
#include "engine/platform/process_spawn.h"

namespace engine {

bool OpenUrlWithSystemHandler(const std::string& url) {
  std::string error;
  pid_t child = SpawnProgram({"xdg-open", url}, error);
  if (child < 0) {
    Log::Warning("Application: could not open an address: " + error);
    return false;
  }
  ReapInBackground(child);
  return true;
}

}  // namespace engine
