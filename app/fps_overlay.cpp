#include "app/fps_overlay.h"

#include "engine/input/screen.h"
#include "engine/ui/immediate_gui.h"

namespace halvick::app {

void FpsOverlay::OnGUI() {
  if (figures == nullptr) return;
  // Under the FPSDisplay line: the wall-clock figures only the window loop knows.
  const int fontSize = 24;
  const float top = static_cast<float>(engine::Screen::height() * 3 / 100) + 8.0f;
  std::snprintf(text_, sizeof(text_), "wall %.1f ms  %d draws", figures->frameMs, figures->drawCalls);
  engine::ImmediateGui::Label({0.0f, top, 600.0f, 40.0f}, text_, fontSize, {1.0f, 1.0f, 0.4f, 1.0f});
}

}  // namespace halvick::app
