// The main menu's remove-ads button: opens the sample purchase, and is hidden
// once the purchase is made.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

class RemoveAdsButton : public engine::Component {
 public:
  // Wires the button on the same object.
  void Awake() override;
  // Hidden at once when already bought.
  void Start() override;

 private:
  void Click();
  void HideWhenPurchased();

  engine::Connection click_;
};
