#include "app/fps_overlay.h"

#include "engine/ui/immediate_gui.h"

namespace halvick::app {

void FpsOverlay::OnGUI() {
  if (figures == nullptr) return;
  double fps = figures->frameMs > 0.0 ? 1000.0 / figures->frameMs : 0.0;
  std::snprintf(text_, sizeof(text_), "%.1f ms  %.0f fps  %d draws", figures->frameMs, fps, figures->drawCalls);
  engine::ImmediateGui::Label({12.0f, 10.0f, 600.0f, 40.0f}, text_, 24, {1.0f, 1.0f, 0.4f, 1.0f});
}

}  // namespace halvick::app
