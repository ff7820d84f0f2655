// Frame time and game time, read once per frame by the frame loop. Game time is
// scaled by TimeScale; real time runs apart from it. The clocks are state of the
// run (engine_context.h): each engine starts at zero with a scale of 1.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  static float DeltaTime();          // scaled seconds of this frame
  static float UnscaledDeltaTime();  // real seconds of this frame
  static double GameTime();          // scaled seconds since the run began
  static double RealTime();          // real seconds since the run began
  static float TimeScale();
  static void SetTimeScale(float scale);
  static uint64_t FrameCount();

  // Called by the frame loop only: advances the clocks by one frame.
  static void Advance(float unscaledDelta);
  // Called by the frame loop only, for a frame while the application is
  // paused: no time passes (both deltas are zero, no clock or count moves).
  static void Stand();
};

}  // namespace engine
