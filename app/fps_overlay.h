// The --fps overlay: the game's FPSDisplay (frame time and rate) with, under
// it, the smoothed wall-clock time of a whole frame and the draw calls, which
// only the window loop knows.
#pragma once

#include <cstdio>

#include "engine/scene/component.h"

namespace halvick::app {

// Filled in by the window loop each frame.
struct FrameFigures {
  double frameMs = 0.0;     // smoothed wall-clock time of a whole frame
  int drawCalls = 0;
};

class FpsOverlay final : public engine::Component {
 public:
  const FrameFigures* figures = nullptr;  // owned by the loop, which outlives the scene
  void OnGUI() override;

 private:
  char text_[96] = {};
};

}  // namespace halvick::app
