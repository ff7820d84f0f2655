// The size of the screen (window or headless surface) in pixels. Screen
// coordinates have their origin at the bottom left, y up. State of the run
// (engine_context.h): each engine starts at the headless default, 540 x 960.
#pragma once

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  // Set by the window backend when the window opens or is resized.
  static void SetSize(int width, int height);
};

}  // namespace engine
