// The base of widgets that draw (images and labels): a colour, a tint that a
// button sets to show its state, and whether the widget catches touches.
#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_changes.h"
#include "engine/ui/ui_draw_item.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color);
  // Multiplied into the colour; buttons show pressed and disabled states with it.
  Color tint() const { return tint_; }
  void SetTint(Color tint);
  // Touches that land on a raycast target stop at it (and go to the handlers
  // above it); other widgets let them through.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // Fills in the widget's part of its draw item (kind, sprite, text...); the
  // canvas has set rect, clip and colour already.
  virtual void Describe(UiDrawItem& item, float pixelsPerUnit) = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_;
};

}  // namespace engine
