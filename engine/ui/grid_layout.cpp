/*
 * Counts the active children, works out the grid's total size and writes anchors, pivot, size and
 * position into each child's RectTransform. LateUpdate compares only the count, so changing the
 * columns, sizes or child order alone needs a direct call to Arrange.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

int ActiveChildren(const Transform* t) {
  int n = 0;
  for (const auto& child : t->gameObject()->children()) n += child->activeSelf() ? 1 : 0;
  return n;
}

}  // namespace

void GridLayout::Arrange() {
  const Transform* own = transform();
  const int count = ActiveChildren(own);
  arranged_ = count;
  if (count == 0) return;
  const int cols = std::max(columns, 1);
  const int usedCols = std::min(cols, count);
  // Rounds up: 7 children in 3 columns take 3 rows.
  const int rows = (count + cols - 1) / cols;
  const glm::vec2 total{static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x,
                        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
  const glm::vec2 step = cellSize + spacing;
  int k = 0;
  for (const auto& child : own->gameObject()->children()) {
    if (!child->activeSelf()) continue;
    auto* cell = child->GetComponent<RectTransform>();
    const int row = k / cols;
    const int col = k % cols;
    // Counted before the null check, so a child without a RectTransform leaves its cell empty.
    ++k;
    if (cell == nullptr) continue;
    cell->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    cell->SetPivot({0.5f, 0.5f});
    cell->SetSizeDelta(cellSize);
    // Two cells 100 wide and 20 apart total 220, so their centres land at -60 and 60.
    cell->SetAnchoredPosition({-total.x * 0.5f + cellSize.x * 0.5f + static_cast<float>(col) * step.x,
                               total.y * 0.5f - cellSize.y * 0.5f - static_cast<float>(row) * step.y});
  }
}

void GridLayout::LateUpdate() {
  if (ActiveChildren(transform()) != arranged_) Arrange();
}

}  // namespace engine
