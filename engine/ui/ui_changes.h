// Change counters of the UI, read by the canvases to skip work in frames where
// nothing changed. Widgets raise them from their setters and life-cycle calls.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

struct UiChanges {
  // A UI component was enabled, disabled or destroyed: canvases look their
  // widgets up again.
  inline static uint64_t structure = 0;
  // A widget's look (sprite, colour, text, fill, group opacity) changed:
  // the draw list is rebuilt.
  inline static uint64_t look = 0;

  static void Structure() { ++structure; }
  static void Look() { ++look; }

  // Setters of widgets: sets `field` and, when that changed it, raises the
  // counter. True when it changed.
  template <class T, class V>
  static bool SetLook(T& field, const V& value) {
    return Set(field, value, look);
  }
  template <class T, class V>
  static bool SetStructure(T& field, const V& value) {
    return Set(field, value, structure);
  }

 private:
  template <class T, class V>
  static bool Set(T& field, const V& value, uint64_t& counter) {
    if (field == value) return false;
    field = value;
    ++counter;
    return true;
  }
};

// A fraction (fill, opacity) in 0..1; NaN counts as 0.
inline float ClampFraction(float value) { return value >= 0.0f ? std::min(value, 1.0f) : 0.0f; }

}  // namespace engine
