// The gift box panel shown after a won level that is a multiple of 6: nine
// boxes to open, coins flying to the HUD, one refill after a rewarded ad.
//
// Placeholder: the panel's operations do nothing yet.
#pragma once

#include "engine/scene/component.h"

class UIGiftPanel : public engine::Component {
 public:
  // Click of the again button: refill after a rewarded ad.
  void AgainButtonClick();
  // Click of the close button.
  void Close();
};
