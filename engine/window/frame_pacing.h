// How long the window loop waits after a frame. Vertical sync (a swap
// interval of Application::VSyncCount()) paces the loop by itself; with it off,
// the loop sleeps to keep to Application::TargetFrameRate() (zero or less:
// as fast as it can).
#pragma once

namespace engine {

// Seconds to wait after a frame that took `frameSeconds`; 0 when vsync
// paces the loop or no target is set.
double PacingDelay(int vSyncCount, int targetFrameRate, double frameSeconds);

}  // namespace engine
