// Where the rider shows in the picture, through the main camera's
// world-to-screen mapping: its head and feet inside the picture and below the
// HUD's top bar. The autopilot's --check-framing looks at every play frame.
#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace tools {

struct FramingCheck {
  int frames = 0;    // play frames looked at
  int outside = 0;   // of which the rider was not wholly in view
  std::string first;  // what went wrong first
  engine::Ref<engine::GameObject> hudBar;  // the HUD's top bar, as last found

  // Looks at this frame of level `level`; frames outside play are skipped.
  void Look(int level);
};

}  // namespace tools
