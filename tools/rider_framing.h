// Where the rider shows in the picture, through the main camera's
// world-to-screen mapping: its head and feet inside the picture and below the
// HUD's top bar. The autopilot's --check-framing looks at every play frame.
#pragma once

#include <string>

namespace tools {

struct FramingCheck {
  int frames = 0;    // play frames looked at
  int outside = 0;   // of which the rider was not wholly in view
  std::string first;  // what went wrong first

  // Looks at this frame of level `level`; frames outside play are skipped.
  void Look(int level);
};

}  // namespace tools
