/*
 * Gathers frame times both as smoothed figures for the on-screen label and as plain totals for the
 * averages printed at the end.
 */
#include "app/fps_overlay.h"

#include "engine/input/screen.h"
#include "engine/ui/immediate_gui.h"

namespace halvick::app {

void FrameFigures::Add(double seconds, double workSeconds, double backendSeconds, int draws) {
  // Each frame counts for a tenth. The average starts at 0, so a steady 16 ms shows 1.6 at first,
  // then 3.04, and climbs from there.
  frameMs = frameMs * 0.9 + seconds * 1000.0 * 0.1;
  gameMs = gameMs * 0.9 + (workSeconds - backendSeconds) * 1000.0 * 0.1;
  drawCalls = draws;
  totalSeconds_ += seconds;
  totalWork_ += workSeconds;
  totalBackend_ += backendSeconds;
  ++count_;
}

void FrameFigures::Print(int framesDrawn, double wallSeconds) const {
  // With no frames added the divisor is 1, so the averages print as 0.
  const double n = count_ > 0 ? static_cast<double>(count_) : 1.0;
  std::printf("fps: %d frames drawn in %.1f s (%.1f a second); a frame: %.2f ms of the game's own work on the main "
              "thread, %.2f ms with the renderer's GL calls, %.2f ms with the swap\n",
              framesDrawn, wallSeconds, wallSeconds > 0.0 ? framesDrawn / wallSeconds : 0.0,
              (totalWork_ - totalBackend_) * 1000.0 / n, totalWork_ * 1000.0 / n, totalSeconds_ * 1000.0 / n);
  std::fflush(stdout);
}

void FpsOverlay::OnGUI() {
  if (figures == nullptr) return;
  // Under the FPSDisplay line: the wall-clock figures only the window loop knows.
  const int fontSize = 24;
  // For a height of 960 this is 28 + 8 = 36.
  const float top = static_cast<float>(engine::Screen::height() * 3 / 100) + 8.0f;
  std::snprintf(text_, sizeof(text_), "wall %.1f ms  game %.2f ms  %d draws", figures->frameMs, figures->gameMs,
                figures->drawCalls);
  engine::ImmediateGui::Label({0.0f, top, 600.0f, 40.0f}, text_, fontSize, {1.0f, 1.0f, 0.4f, 1.0f});
}

}  // namespace halvick::app
