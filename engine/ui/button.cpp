/*
 * Keeps the button's own interactable flag and whether a press is held, and turns both into one
 * tint through UpdateTint, called after each change. Pointer clicks and scripted presses meet in
 * Press, where the click is raised.
 */
#include "engine/ui/button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void Button::Awake() { UpdateTint(); }

void Button::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  if (!interactable_) pressed_ = false;
  UpdateTint();
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Button::SetTargetGraphic(Graphic* graphic) {
  // The graphic being let go returns to white, or it would keep the pressed or disabled tint.
  if (Graphic* old = target_.get(); old != nullptr && old != graphic) old->SetTint(Color::White());
  target_ = graphic;
  UpdateTint();
}

void Button::OnDisable() {
  pressed_ = false;
  UpdateTint();
}

void Button::OnPointerDown(const PointerEvent& /*event*/) {
  pressed_ = IsInteractable();
  UpdateTint();
}

void Button::OnPointerUp(const PointerEvent& /*event*/) {
  pressed_ = false;
  UpdateTint();
}

void Button::OnPointerClick(const PointerEvent& /*event*/) { Press(); }

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::UpdateTint() {
  // The graphic may be added after the button; look again until there is one.
  if (target_ == nullptr) target_ = GetComponent<Graphic>();
  Graphic* graphic = target_.get();
  if (graphic == nullptr) return;
  // Disabled wins over pressed. The group flags are not read here, so a non-interactable group
  // does not show the disabled tint.
  graphic->SetTint(!interactable_ ? kDisabledTint : pressed_ ? kPressedTint : Color::White());
}

}  // namespace engine
