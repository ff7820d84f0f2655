// What the renderer draws for one widget: the flat, read-only result of UI
// layout, in draw order (later items on top).
#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/image/sprite.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_styles.h"

namespace engine {

// How a filled image shows its fill amount.
using FillMethod = UiFillMethod;
// Where a label's text sits in its rectangle.
using TextAnchor = UiTextAlign;

enum class UiDrawKind : uint8_t { Image, Text };

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Image;
  UiRect rect;  // screen pixels, origin bottom left
  UiRect clip;  // screen pixels; nothing outside it shows (a mask above the widget)
  Color color;  // the widget's colour, its button tint and its groups' opacity together

  // Images.
  const Sprite* sprite = nullptr;  // nullptr: a plain rectangle of `color`
  // The widget's own turn (its local rotation), as the screen directions of
  // its x and y axes, about its pivot (a fraction of rect). A turn about the
  // screen's normal spins the picture; one about an axis in the screen plane
  // narrows it, as an edge-on coin. Touches still use the unturned rect.
  glm::vec2 axisX{1.0f, 0.0f};
  glm::vec2 axisY{0.0f, 1.0f};
  glm::vec2 pivot{0.5f, 0.5f};
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  // 0..1

  // Labels. The text lives in the label and stays valid until the next rebuild.
  std::string_view text;
  float fontSize = 0.0f;  // screen pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
  UiTextFit fit = UiTextFit::Overflow;
};

}  // namespace engine
