// The window loop's pacing: whether a turn of the loop draws, and how long it
// waits after. Vertical sync (a swap interval of Application::VSyncCount())
// paces the loop by itself; with it off, the loop keeps to
// Application::TargetFrameRate() by deadlines one period apart, so that late
// wake-ups do not add up and the rate holds. A paused application (focus lost,
// minimised, in the background) draws only when the window system asks for
// its picture again (exposed, resized), and a hidden or minimised window
// never; meanwhile the loop waits on events. Fixed-step runs (pictures,
// measurements) never wait. Times are seconds of a steady clock, passed in,
// so that tests give their own.
#pragma once

namespace engine {

struct PacingSettings {
  int vSyncCount = 0;
  int targetFrameRate = -1;  // zero or less: as fast as it can
  bool fixedStep = false;    // every frame lasts the same game time: no wall-clock pacing
};

struct WindowState {
  bool paused = false;   // the application is paused
  bool visible = true;   // neither hidden nor minimised
  bool exposed = false;  // the window system asked for the picture again since the last turn
};

class FramePacer {
 public:
  // Longest wait on events while paused, so that a quit signal is still seen.
  static constexpr double kPausedWaitSeconds = 0.1;

  // Whether this turn draws: a running application every turn; a paused one
  // only when exposed; a hidden or minimised window never.
  static bool ShouldDraw(const WindowState& window);
  // After a turn that began at `turnStart` and ended at `now`: seconds to wait
  // before the next turn (paused or hidden: the longest wait on events, fixed
// step or not, since such a turn draws nothing). A turn late by
  // more than one period starts the schedule again instead of rushing.
  double WaitAfter(const PacingSettings& settings, const WindowState& window, double turnStart, double now);

 private:
  bool scheduled_ = false;
  double deadline_ = 0.0;  // when the next turn is due
};

// Sleeps `seconds`, most of it asleep and the last fraction of a millisecond
// yielding, since a sleeping thread wakes a little late.
void SleepPrecisely(double seconds);

}  // namespace engine
