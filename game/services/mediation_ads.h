// The ad adapter over the ad-mediation SDK (engine/ads/ad_network.h). It
// remembers the reward callback of the latest rewarded video it showed and
// calls it for every "rewarded" report until a newer request replaces it; it
// loads the next interstitial once one has been closed.
//
// The SDK's event subscriptions belong to the adapter: they end when it goes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ads/ad_settings.h"
#include "engine/core/event.h"
#include "game/services/i_ads_adapter.h"

class MediationAds : public IAdsAdapter {
 public:
  // Environment variable that, set to "1", makes the SDK fill no request.
  static constexpr const char* kNoFillVariable = "HALVICK_NO_AD_FILL";

  void Init(const std::string& appID) override;
  // Each call adds the handlers once more; they are never removed while the adapter lives.
  void RegisterEvent() override;
  void ShowBanner() override;
  void DestroyBanner() override;
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  void ShowRewardAds(const std::string& placementID, RewardCallback onReward) override;
  int32_t GetRewardAdsAmount(const std::string& placementID) override;
  bool IsRewardAdsReady(const std::string& placementID) override;
  void Pause(bool isPaused) override;

 private:
  void RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement);
  void InterstitialAdClosedEvent();

  // The reward callback of the latest rewarded request that was shown.
  RewardCallback onRewardComplete;
  std::vector<engine::Connection> subscriptions_;
};
