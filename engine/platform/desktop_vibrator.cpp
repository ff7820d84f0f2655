/*
 * Logs the first request with its duration, then drops later ones silently; each DesktopVibrator
 * object keeps its own flag.
 */
#include "engine/platform/desktop_vibrator.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void DesktopVibrator::Vibrate(int milliseconds) {
  if (noted_) return;
  noted_ = true;
  Log::Info("Vibration: no vibration device; ignoring requests (first: " + std::to_string(milliseconds) + " ms)");
}

}  // namespace engine
