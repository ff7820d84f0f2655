// How a UI quad fills and how a label sits: shared by the widgets that
// describe them (this folder) and the batch that turns them into triangles (engine/render/frame).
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

// What a label does with a text wider than its rectangle.
enum class UiTextFit : uint8_t {
  Overflow,       // keeps its size and runs over the sides
  ShrinkToWidth,  // is drawn at the largest size that fits the width
};

}  // namespace engine
