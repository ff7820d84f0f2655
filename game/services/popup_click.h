// Wires a widget's button to a member of the component that owns the widget,
// through a weak reference: a click after the component is gone does nothing.
#pragma once

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

template <class T>
void WireClick(engine::Button* button, T* owner, void (T::*click)()) {
  if (button == nullptr) return;
  engine::Ref<T> self(owner);
  button->onClick.AddListener([self, click] {
    if (T* component = self.get()) (component->*click)();
  });
}
