// How fast the window loop runs: a vertical-sync count (0 off, 1 every
// display refresh, 2 every other) and, with vsync off, a target frame rate
// the loop sleeps to (-1 or 0: as fast as it can). The application settings
// set these; the window loop reads them each frame.
#pragma once

namespace engine {

struct FrameRateSettings {
  int vSyncCount = 1;
  int targetFrameRate = -1;
};

// Seconds to wait after a frame that took `frameSeconds`, so that frames keep
// to the target rate; 0 when vsync paces the loop or no target is set.
double PacingDelay(const FrameRateSettings& settings, double frameSeconds);

}  // namespace engine
