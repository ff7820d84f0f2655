// A screen-space canvas: the root of a tree of UI widgets, laid out in canvas
// units of a portrait reference resolution (1080 x 1920) and shown on the
// screen scaled uniformly to fit, centred, with bars on the long side
// (letterbox). Screen pixels and canvas units both have their origin at the
// bottom left. Nothing shows on the bars: widgets are clipped to the canvas,
// except that one covering the whole canvas (a dimming overlay, a backdrop)
// covers the whole screen, and takes the touches on the bars too.
//
// Every object under the canvas's object is part of it; objects that carry a
// RectTransform are placed by it, others take their parent's rectangle.
// Widgets draw in hierarchy order, depth first: later siblings and children
// on top. Canvases draw in sorting order, then in the order they were enabled.
//
// The canvas owns its layout tree; the UI system (engine/ui/ui_system.h) knows
// the enabled canvases and lays them out each frame.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class CanvasTree;

class Canvas : public Component {
 public:
  static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

  Canvas();
  ~Canvas() override;

  glm::vec2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(glm::vec2 resolution);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  // --- Canvas units and screen pixels, for the current screen size ----------
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // Screen position of the canvas origin (the bars' width or height).
  glm::vec2 screenOffset() const;
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
  glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;
  UiRect CanvasToScreen(const UiRect& canvasRect) const;

  CanvasTree& tree() { return *tree_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::vec2 reference_ = kReferenceResolution;
  int sortingOrder_ = 0;
  std::unique_ptr<CanvasTree> tree_;  // owned; points back at this canvas
};

}  // namespace engine
