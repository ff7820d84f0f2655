#include "engine/window/frame_pacing.h"

namespace engine {

double PacingDelay(int vSyncCount, int targetFrameRate, double frameSeconds) {
  if (vSyncCount > 0 || targetFrameRate <= 0) return 0.0;
  double wait = 1.0 / static_cast<double>(targetFrameRate) - frameSeconds;
  return wait > 0.0 ? wait : 0.0;
}

}  // namespace engine
