/*
 * Configure comes first because ConfigDirectory reads the identity it stores; at exit the
 * preferences are saved while they are still open.
 */
#include "engine/platform/platform_startup.h"

#include <utility>

#include "engine/platform/vibration.h"
#include "engine/prefs/preferences.h"

namespace engine {

void StartPlatform(PlatformSettings settings) {
  Application::Configure(std::move(settings.application));
  Preferences::Open(Application::ConfigDirectory());
  Vibration::SetBackend(std::move(settings.vibrator));
}

void StopPlatform() {
  Preferences::Save();
  Vibration::SetBackend(nullptr);
  Preferences::Close();
}

}  // namespace engine
