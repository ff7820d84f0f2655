// The --fps overlay: the game's FPSDisplay (frame time and rate) with, under
// it, the smoothed wall-clock time of a whole frame and the draw calls, which
// only the window loop knows.
#pragma once

#include <cstdio>

#include "engine/scene/component.h"

namespace halvick::app {

// Filled in by the window loop each frame it draws.
struct FrameFigures {
  double frameMs = 0.0;     // smoothed wall-clock time of a whole frame, the swap included
  double gameMs = 0.0;      // smoothed: the frame's own work on the main thread but the renderer's GL calls
  int drawCalls = 0;

  // A frame of `seconds` in all, `workSeconds` of them in the engine's frame,
  // `backendSeconds` of those in the renderer's GL calls.
  void Add(double seconds, double workSeconds, double backendSeconds, int draws);
  // The run's averages, on standard output (--fps).
  void Print(int framesDrawn, double wallSeconds) const;

 private:
  double totalSeconds_ = 0.0;
  double totalWork_ = 0.0;
  double totalBackend_ = 0.0;
  int count_ = 0;
};

class FpsOverlay final : public engine::Component {
 public:
  const FrameFigures* figures = nullptr;  // owned by the loop, which outlives the scene
  void OnGUI() override;

 private:
  char text_[96] = {};
};

}  // namespace halvick::app
