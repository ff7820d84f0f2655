// Connects a widget's button to a member of the component that owns the
// widget. The component keeps the connection as a member, so its listener
// goes with it and a click can never reach it once it is gone. The member is
// a template argument, so the listener holds only the owner and fits the
// listener's own storage: wiring allocates nothing beyond the connection.
//
//   click_ = ConnectClick<&UIShop::Close>(closeButton.get(), this);
#pragma once

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

template <auto Click, class T>
[[nodiscard]] engine::Connection ConnectClick(engine::Button* button, T* owner) {
  if (button == nullptr) return {};
  return button->onClick.Connect([owner] { (owner->*Click)(); });
}

// The same for the button on a widget's object; none when it has no button.
template <auto Click, class T>
[[nodiscard]] engine::Connection ConnectClick(const engine::Ref<engine::RectTransform>& widget, T* owner) {
  engine::RectTransform* rt = widget.get();
  return ConnectClick<Click>(rt != nullptr ? rt->GetComponent<engine::Button>() : nullptr, owner);
}
