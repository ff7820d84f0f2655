// An on/off switch shown as two alternative pictures: buttonOn while on,
// buttonOff while off. A tap flips it, shows the matching picture and then
// raises onValueChange; setting isOn from code shows the picture without
// raising it. A new switch is on.
//
// The switch has no start step of its own: a state set before its first frame
// (the settings dialog sets the stored one) stands.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/pointer_handler.h"

class ToggleSwitch : public engine::Component, public engine::PointerHandler {
 public:
  // Set in the template.
  engine::Ref<engine::Transform> buttonOn;   // shown while on
  engine::Ref<engine::Transform> buttonOff;  // shown while off
  engine::Event<ToggleSwitch> onValueChange;           // after a tap has flipped the switch

  bool isOn() const { return _isOn; }
  // Stores the state and shows its picture; raises nothing.
  void SetIsOn(bool on);

  void OnPointerClick(const engine::PointerEvent& event) override;

 private:
  void ShowPicture();

  bool _isOn = true;
};
