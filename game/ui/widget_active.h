// Shows or hides a panel's widget; a widget the panel's template lacks is left alone.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

inline void SetActive(const engine::Ref<engine::RectTransform>& widget, bool active) {
  if (engine::RectTransform* rt = widget.get()) rt->gameObject()->SetActive(active);
}
