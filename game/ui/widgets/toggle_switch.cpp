/*
 * Keeps two picture objects opposite to each other, driven by one flag.
 */
#include "game/ui/widgets/toggle_switch.h"

#include "engine/scene/game_object.h"

void ToggleSwitch::SetIsOn(bool on) {
  _isOn = on;
  ShowPicture();
}

void ToggleSwitch::OnPointerClick(const engine::PointerEvent& /*event*/) {
  _isOn = !_isOn;
  ShowPicture();
  // Raised last, so listeners that read isOn() already get the new state.
  onValueChange.Invoke();
}

void ToggleSwitch::ShowPicture() {
  if (engine::Transform* on = buttonOn.get()) on->gameObject()->SetActive(_isOn);
  if (engine::Transform* off = buttonOff.get()) off->gameObject()->SetActive(!_isOn);
}
