// Banner, interstitial and rewarded advertising through the ad adapter.
//
// Placeholder: only the operation the game controller calls.
#pragma once

#include "game/foundation/singleton.h"

class AdsManager : public Singleton<AdsManager> {
 public:
  static constexpr const char* kTypeName = "AdsManager";

  // Shows an interstitial when one is ready.
  void ShowInterstitial();
};
