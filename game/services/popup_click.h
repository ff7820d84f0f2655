// Connects a widget's button to a member of the component that owns the
// widget. The component keeps the connection as a member, so its listener
// goes with it and a click can never reach it once it is gone.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

template <class T>
[[nodiscard]] engine::Connection ConnectClick(engine::Button* button, T* owner, void (T::*click)()) {
  if (button == nullptr) return {};
  return button->onClick.Connect([owner, click] { (owner->*click)(); });
}

// The same for the button on a widget's object; none when it has no button.
template <class T>
[[nodiscard]] engine::Connection ConnectClick(const engine::Ref<engine::RectTransform>& widget, T* owner,
                                              void (T::*click)()) {
  engine::RectTransform* rt = widget.get();
  return ConnectClick(rt != nullptr ? rt->GetComponent<engine::Button>() : nullptr, owner, click);
}
