// Lays out the active children of its object in a grid: rows of `columns`
// cells of `cellSize`, `spacing` apart, left to right and top to bottom, the
// whole grid centred in the object's rectangle. Children are placed again
// whenever their number changes (at LateUpdate, before drawing).
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace engine {

class GridLayout : public Component {
 public:
  int columns = 3;                       // at least 1
  glm::vec2 cellSize{100.0f, 100.0f};    // canvas units
  glm::vec2 spacing{0.0f, 0.0f};         // between neighbouring cells

  // Places the children now.
  void Arrange();
  void LateUpdate() override;

 private:
  int arranged_ = -1;  // active children at the last Arrange
};

}  // namespace engine
