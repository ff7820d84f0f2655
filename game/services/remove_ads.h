// The remove-ads purchase, through the stand-in store (engine/store): once
// bought, the banner goes and interstitials are skipped; rewarded videos stay,
// since the player chooses them.
#pragma once

#include <functional>

class RemoveAds {
 public:
  static constexpr const char* PRODUCT = "remove_ads";

  static bool Purchased();
  // Records the purchase and takes the banner down.
  static void Purchase();
  // The confirmation screen of the sample purchase; its yes buys, then runs
  // `afterPurchase` (if any).
  static void ShowPurchasePopup(std::function<void()> afterPurchase = nullptr);
};
