// Placement of a UI widget inside its parent's rectangle: anchors (fractions of
// the parent rectangle), a pivot (fraction of the widget's own rectangle), the
// anchored position of the pivot relative to the anchors, and the size delta.
// Units are canvas units of the reference resolution.
//
// The object's Transform adds its local scale (x and y), about the pivot; it
// scales the widget and everything under it. Position and rotation of the
// Transform play no part in UI layout.
//
// The canvas lays widgets out each frame in which something changed; rect() and
// canvasRect() hold the result of the last layout.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/ui_changes.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 anchoredPosition() const { return anchoredPosition_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 v) { anchorMin_ = v; ++version_; }
  void SetAnchorMax(glm::vec2 v) { anchorMax_ = v; ++version_; }
  // Both anchors at once.
  void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin_ = min; anchorMax_ = max; ++version_; }
  void SetPivot(glm::vec2 v) { pivot_ = v; ++version_; }
  void SetAnchoredPosition(glm::vec2 v) { anchoredPosition_ = v; ++version_; }
  void SetSizeDelta(glm::vec2 v) { sizeDelta_ = v; ++version_; }
  // Raised by every change, so layout can skip widgets that did not move.
  uint32_t version() const { return version_; }

  // Own rectangle relative to the pivot, before scaling (canvas units).
  const UiRect& rect() const { return rect_; }
  // Where the widget lies on its canvas after every scale above it (canvas
  // units, origin bottom left of the reference rectangle).
  const UiRect& canvasRect() const { return canvasRect_; }

  void OnEnable() override { UiChanges::Structure(); }
  void OnDisable() override { UiChanges::Structure(); }

 private:
  friend class CanvasTree;
  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 anchoredPosition_{0.0f, 0.0f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  uint32_t version_ = 0;
  // Layout results, written by the canvas.
  UiRect rect_;
  UiRect canvasRect_;
};

}  // namespace engine
