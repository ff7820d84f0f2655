// Immediate-mode GUI for debug text: components call ImmediateGui::Label from
// OnGUI each frame; the renderer draws this frame's labels on top of everything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/color.h"

namespace engine {

struct GuiLabel {
  glm::vec4 rect;  // x, y from the top left of the screen, width, height (pixels)
  std::string text;
  int fontSize;
  Color color;
};

class ImmediateGui {
 public:
  static void Label(glm::vec4 rect, std::string_view text, int fontSize = 24, Color color = Color::White());
  // This frame's labels, in the order they were made.
  static size_t LabelCount();
  static const GuiLabel& GetLabel(size_t index);
  // Called by the frame loop before OnGUI runs.
  static void BeginFrame();
};

}  // namespace engine
