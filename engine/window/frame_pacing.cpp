#include "engine/window/frame_pacing.h"

namespace engine {

double PacingDelay(const FrameRateSettings& settings, double frameSeconds) {
  if (settings.vSyncCount > 0 || settings.targetFrameRate <= 0) return 0.0;
  double wait = 1.0 / static_cast<double>(settings.targetFrameRate) - frameSeconds;
  return wait > 0.0 ? wait : 0.0;
}

}  // namespace engine
