#include "engine/input/screen.h"

namespace engine {
namespace {
struct ScreenSize {
  int width = 540;
  int height = 960;
};
ScreenSize& Size() {
  static ScreenSize size;
  return size;
}
}  // namespace

int Screen::width() { return Size().width; }
int Screen::height() { return Size().height; }
void Screen::SetSize(int width, int height) {
  Size().width = width > 0 ? width : 1;
  Size().height = height > 0 ? height : 1;
}
void Screen::Reset() { Size() = ScreenSize{}; }

}  // namespace engine
