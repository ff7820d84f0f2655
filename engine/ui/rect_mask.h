// Clips the widgets under its object to the object's rectangle: outside it
// they neither show nor catch touches (scroll views use it for their viewport).
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_changes.h"

namespace engine {

class RectMask : public Component {
 public:
  void OnEnable() override { UiChanges::Structure(); }
  void OnDisable() override { UiChanges::Structure(); }
};

}  // namespace engine
