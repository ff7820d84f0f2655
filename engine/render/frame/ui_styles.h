// How a UI quad fills and how a label sits: shared by the widgets that
// describe them (engine/ui) and the batch that turns them into triangles.
#pragma once

#include <cstdint>

namespace engine {

enum class UiFillMethod : uint8_t {
  Horizontal,  // from the left edge to the right
  Radial,      // a full turn, clockwise from the top
};

enum class UiTextAlign : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

}  // namespace engine
