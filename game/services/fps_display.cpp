/*
 * Keeps a running average of the frame time and formats it as the overlay's line.
 */
#include "game/services/fps_display.h"

#include <cstdio>

#include "engine/core/time.h"
#include "game/services/debug_label.h"

namespace {

constexpr float kSmoothing = 0.1f;

void Write(char* out, size_t size, float deltaTime) {
  // Before the first Update the time is 0; the rate then reads 0 instead of dividing by zero.
  const double fps = deltaTime > 0.0f ? 1.0 / deltaTime : 0.0;
  std::snprintf(out, size, "%.1f ms (%.0f fps)", deltaTime * 1000.0, fps);
}

}  // namespace

// Moves a tenth of the way to the newest frame: 20 ms followed by a 10 ms frame gives 19 ms.
void FPSDisplay::Update() { deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * kSmoothing; }

void FPSDisplay::OnGUI() {
  Write(text_, sizeof(text_), deltaTime);
  DrawDebugLabel(text_);
}

std::string FPSDisplay::Format(float deltaTime) {
  char text[64];
  Write(text, sizeof(text), deltaTime);
  return text;
}
