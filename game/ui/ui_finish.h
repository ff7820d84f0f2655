// The level finish panel: praise, coins earned and next for a won level;
// skip and retry for a lost one.
//
// Placeholder: only Show, which the overlay manager forwards to; it records
// its calls.
#pragma once

#include "engine/scene/component.h"

class UIFinish : public engine::Component {
 public:
  void Show(bool isWin, int coinEarned, int multiplier);
};
