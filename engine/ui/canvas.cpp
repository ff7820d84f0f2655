/*
 * Converts between canvas units and screen pixels with one uniform scale and a centring offset,
 * both worked out from the current screen size on each call. Enabling registers the canvas with
 * the UI system; disabling or destroying it unregisters it.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/input/screen.h"
#include "engine/ui/canvas_tree.h"
#include "engine/ui/ui_changes.h"
#include "engine/ui/ui_system.h"

namespace engine {

Canvas::Canvas() : tree_(std::make_unique<CanvasTree>(*this)) {}

Canvas::~Canvas() {
  if (UiSystem* ui = UiSystem::Find()) ui->Unregister(this);
}

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
  // The negated test refuses NaN as well as zero and negative sizes; scaleFactor divides by both
  // values.
  if (!(resolution.x > 0.0f && resolution.y > 0.0f)) return;
  reference_ = resolution;
  UiChanges::Structure();
}

void Canvas::SetSortingOrder(int order) { UiChanges::SetStructure(sortingOrder_, order); }

float Canvas::scaleFactor() const {
  // The smaller ratio lets the whole reference fit: 1080 x 2400 with the default reference gives
  // min(1, 1.25) = 1 and an offset of (0, 240).
  return std::min(static_cast<float>(Screen::width()) / reference_.x, static_cast<float>(Screen::height()) / reference_.y);
}

glm::vec2 Canvas::screenOffset() const {
  glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  return (screen - reference_ * scaleFactor()) * 0.5f;
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const { return screenOffset() + canvasPoint * scaleFactor(); }

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPoint) const { return (screenPoint - screenOffset()) / scaleFactor(); }

UiRect Canvas::CanvasToScreen(const UiRect& canvasRect) const {
  float scale = scaleFactor();
  glm::vec2 offset = screenOffset();
  return {offset + canvasRect.min * scale, offset + canvasRect.max * scale};
}

void Canvas::OnEnable() { UiSystem::Current().Register(this); }

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Find()) ui->Unregister(this);
}

}  // namespace engine
