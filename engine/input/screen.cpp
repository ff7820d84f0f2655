/*
 * Keeps the screen size in the current engine's state, so the getters and SetSize share one record
 * per engine.
 */
#include "engine/input/screen.h"

#include "engine/core/engine_context.h"

namespace engine {
namespace {
struct ScreenSize {
  int width = 540;
  int height = 960;
};
ScreenSize& Size() { return EngineContext::CurrentState<ScreenSize>(); }
}  // namespace

int Screen::width() { return Size().width; }
int Screen::height() { return Size().height; }
void Screen::SetSize(int width, int height) {
  // Zero or negative sizes become 1.
  Size().width = width > 0 ? width : 1;
  Size().height = height > 0 ? height : 1;
}

}  // namespace engine
