// What the renderer draws for one widget: the flat, read-only result of UI
// layout, in draw order (later items on top).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// How a filled image shows its fill amount.
enum class FillMethod : uint8_t {
  Horizontal,  // from the left edge to the right
  Radial,      // a full turn, clockwise from the top
};

// Where a label's text sits in its rectangle.
enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class UiDrawKind : uint8_t { Image, Text };

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Image;
  UiRect rect;  // screen pixels, origin bottom left
  UiRect clip;  // screen pixels; nothing outside it shows (a mask above the widget)
  Color color;  // the widget's colour, its button tint and its groups' opacity together

  // Images.
  const Sprite* sprite = nullptr;  // nullptr: a plain rectangle of `color`
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  // 0..1

  // Labels. The text lives in the label and stays valid until the next rebuild.
  std::string_view text;
  float fontSize = 0.0f;  // screen pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace engine
