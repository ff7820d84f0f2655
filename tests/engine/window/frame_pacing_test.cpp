#include <gtest/gtest.h>

#include <cmath>

#include "engine/window/frame_pacing.h"

namespace {

using engine::FramePacer;
using engine::PacingSettings;
using engine::WindowState;

constexpr PacingSettings k60{0, 60, false};

// The window loop on a fake clock: each turn works `work` seconds, then waits
// what the pacer says and wakes `late` seconds after that.
struct FakeLoop {
  FramePacer pacer;
  double now = 0.0;
  int turns = 0;

  double Turn(const PacingSettings& settings, const WindowState& window, double work, double late = 0.0) {
    const double start = now;
    now += work;
    const double wait = pacer.WaitAfter(settings, window, start, now);
    now += wait + late;
    ++turns;
    return wait;
  }
};

TEST(FramePacer, KeepsTheTargetRateThoughSleepsWakeLate) {
  FakeLoop loop;
  for (int i = 0; i < 600; ++i) loop.Turn(k60, {}, 0.004, 0.0002);
  // Deadlines one period apart: late wake-ups do not add up (600 turns at 60 a second are 10 s).
  EXPECT_NEAR(loop.now, 10.0, 1.0 / 60.0);
  // A frame that takes longer waits less.
  FakeLoop slow;
  EXPECT_NEAR(slow.Turn(k60, {}, 0.012), 1.0 / 60.0 - 0.012, 1e-9);
}

TEST(FramePacer, WaitsOnlyWhenTheLoopPacesItself) {
  struct Case {
    PacingSettings settings;
    const char* what;
  };
  const Case cases[] = {
      {{1, 60, false}, "vertical sync paces the swap"},
      {{0, -1, false}, "no target: as fast as it can"},
      {{0, 0, false}, "a zero target is none"},
      {{0, 60, true}, "fixed step (pictures, measurements)"},
  };
  for (const Case& c : cases) {
    FakeLoop loop;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loop.Turn(c.settings, {}, 0.001), 0.0) << c.what;
  }
}

TEST(FramePacer, AFrameFarBehindStartsTheScheduleAgain) {
  FakeLoop loop;
  loop.Turn(k60, {}, 0.004);
  loop.Turn(k60, {}, 0.1);  // a hitch of six periods
  // No burst of frames to catch up: the next turns wait as usual.
  EXPECT_NEAR(loop.Turn(k60, {}, 0.004), 1.0 / 60.0 - 0.004, 1e-9);
  EXPECT_NEAR(loop.Turn(k60, {}, 0.004), 1.0 / 60.0 - 0.004, 1e-9);
}

TEST(FramePacer, APausedOrHiddenWindowDrawsOnlyWhenExposedAndWaitsOnEvents) {
  struct Case {
    WindowState window;
    bool draws;
    const char* what;
  };
  const Case cases[] = {
      {{false, true, false}, true, "running"},
      {{true, true, false}, false, "paused: the picture stays"},
      {{true, true, true}, true, "paused and exposed: the still picture again"},
      {{true, false, true}, false, "minimised or hidden: never"},
      {{false, false, false}, false, "hidden, not yet told to pause"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FramePacer::ShouldDraw(c.window), c.draws) << c.what;
    if (!c.window.paused && c.window.visible) continue;
    for (const PacingSettings& s : {k60, PacingSettings{0, 60, true}, PacingSettings{1, -1, false}}) {
      FakeLoop loop;
      EXPECT_EQ(loop.Turn(s, c.window, 0.0), FramePacer::kPausedWaitSeconds) << c.what;
    }
  }
  // The resume starts a new schedule: no frames owed for the paused time.
  FakeLoop loop;
  loop.Turn(k60, {}, 0.004);
  for (int i = 0; i < 20; ++i) loop.Turn(k60, {true, true, false}, 0.0);
  EXPECT_NEAR(loop.Turn(k60, {}, 0.004), 1.0 / 60.0 - 0.004, 1e-9);
}

}  // namespace
