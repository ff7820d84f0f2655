// Change counters of the UI, read by the canvases to skip work in frames where
// nothing changed. Widgets raise them from their setters and life-cycle calls.
#pragma once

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
};

}  // namespace engine
