// A button: raises onClick when a finger presses and lifts over it while it
// is interactable (it and every group above it). Its target graphic is tinted
// to show the pressed and disabled states. Only the button raises onClick;
// scripted presses (tools, tests, screens opened from the command line) go
// through Press, which keeps the interactable rule.
#pragma once

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Graphic;

class Button : public Component, public PointerHandler {
 public:
  static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // The interactable flag of the button and of every group above it.
  bool IsInteractable() const;

  // The graphic that shows the button's state; the graphic on the button's
  // own object unless set.
  Graphic* targetGraphic() const { return target_.get(); }
  void SetTargetGraphic(Graphic* graphic);

  Event<Button> onClick;
  // The click of a finished tap: raises onClick when interactable.
  void Press();

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 private:
  void UpdateTint();

  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Graphic> target_;
};

}  // namespace engine
