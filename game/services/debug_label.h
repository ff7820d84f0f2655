// The layout the debug overlays share: a white label in the top-left corner,
// as wide as the screen and 400 units high, in a font of 3 % of the screen
// height (whole units).
#pragma once

#include <string_view>

#include "engine/input/screen.h"
#include "engine/ui/immediate_gui.h"

inline void DrawDebugLabel(std::string_view text) {
  const int height = engine::Screen::height();
  engine::ImmediateGui::Label({0.0f, 0.0f, static_cast<float>(engine::Screen::width()), 400.0f}, text,
                              height * 3 / 100, engine::Color::White());
}
