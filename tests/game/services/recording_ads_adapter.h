// An ad adapter that records the calls it receives, for tests of the callers
// of AdsManager. Rewarded requests keep their callback so a test can pay it.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "game/services/i_ads_adapter.h"

namespace halvick::test {

class RecordingAdsAdapter : public IAdsAdapter {
 public:
  explicit RecordingAdsAdapter(std::function<void(std::string)> record) : record_(std::move(record)) {}

  void Init(const std::string& appID) override { record_("Init(" + appID + ")"); }
  void RegisterEvent() override { record_("RegisterEvent"); }
  void ShowBanner() override { record_("ShowBanner"); }
  void DestroyBanner() override { record_("DestroyBanner"); }
  void LoadInterstitial() override { record_("LoadInterstitial"); }
  void ShowInterstitial() override { record_("ShowInterstitial"); }
  void ShowRewardAds(const std::string& placementID, RewardCallback onReward) override {
    record_("ShowRewardAds(" + placementID + ")");
    lastReward = std::move(onReward);
  }
  int32_t GetRewardAdsAmount(const std::string& placementID) override {
    record_("GetRewardAdsAmount(" + placementID + ")");
    return 0;
  }
  bool IsRewardAdsReady(const std::string& placementID) override {
    record_("IsRewardAdsReady(" + placementID + ")");
    return false;
  }
  void Pause(bool isPaused) override { record_(std::string("Pause(") + (isPaused ? "true" : "false") + ")"); }

  RewardCallback lastReward;  // of the latest rewarded request

 private:
  std::function<void(std::string)> record_;
};

}  // namespace halvick::test
