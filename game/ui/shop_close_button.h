// The close button of the shop scene until the shop screen exists: a click
// unloads the "Shop" scene and refreshes the HUD's coin counter.
#pragma once

#include "engine/scene/component.h"

class ShopCloseButton : public engine::Component {
 public:
  // Wires the click of the button on the same object.
  void Awake() override;
  void Close();
};
