// Brings the platform services up at start-up (once the engine is made: the
// identity and the preferences are state of its run) and down at exit, in one
// place:
//   1. the application's identity and folders,
//   2. the preferences, opened in the configuration folder,
//   3. the vibration backend.
#pragma once

#include <memory>

#include "engine/platform/application.h"
#include "engine/platform/vibrator.h"

namespace engine {

struct PlatformSettings {
  ApplicationInfo application;
  std::unique_ptr<Vibrator> vibrator;  // null: the desktop backend
};

void StartPlatform(PlatformSettings settings);
// Saves the preferences, then undoes StartPlatform in reverse order.
void StopPlatform();

}  // namespace engine
