#include "engine/window/frame_pacing.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

// A sleeper wakes ~0.1 ms late (more under load); the rest is yielded away.
constexpr double kYieldSeconds = 0.0003;

}  // namespace

bool FramePacer::ShouldDraw(const WindowState& window) {
  if (!window.visible) return false;
  return !window.paused || window.exposed;
}

double FramePacer::WaitAfter(const PacingSettings& settings, const WindowState& window, double turnStart, double now) {
  if (window.paused || !window.visible) {
    scheduled_ = false;  // the schedule starts again at the resume
    return kPausedWaitSeconds;
  }
  if (settings.fixedStep || settings.vSyncCount > 0 || settings.targetFrameRate <= 0) {
    scheduled_ = false;
    return 0.0;
  }
  const double period = 1.0 / static_cast<double>(settings.targetFrameRate);
  deadline_ = scheduled_ ? deadline_ + period : turnStart + period;
  scheduled_ = true;
  if (now > deadline_ + period) deadline_ = now;  // far behind: no burst of frames to catch up
  return deadline_ > now ? deadline_ - now : 0.0;
}

void SleepPrecisely(double seconds) {
  if (seconds <= 0.0) return;
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  if (seconds > kYieldSeconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds - kYieldSeconds));
  }
  while (Clock::now() < end) std::this_thread::yield();
}

}  // namespace engine
