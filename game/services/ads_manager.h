// Banner, interstitial and rewarded advertising: the single-instance manager
// that owns the ad adapter, drives its life and offers one operation per use.
//
// Life of the manager's component:
//   Awake               makes the adapter (a MediationAds)
//   OnEnable            adapter.RegisterEvent() (each time; never undone)
//   Start               adapter.Init(build's ad key): SDK up, bottom banner
//                       requested, first interstitial loading; the banner is
//                       taken down again when the remote configuration's
//                       "ad_banner_show" is false or the ads were bought away
//   application pause   adapter.Pause(flag)
//
// Requests for an ad that is not ready do nothing; reward callbacks run only
// for a video watched to its end, on the main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "game/foundation/singleton.h"
#include "game/services/i_ads_adapter.h"

class AdsManager : public Singleton<AdsManager> {
 public:
  static constexpr const char* kTypeName = "AdsManager";

  // Ad placement names.
  static constexpr const char* coinRewardPlacement = "DefaultRewardedVideo";  // its amount is shown by the shop
  static constexpr const char* skipLevelPlacement = "Skip_Level_Reward";      // skip a level, more gift boxes
  static constexpr const char* moreChestPlacement = "More_Gift_Reward";

  // The adapter in use; owned by the manager.
  std::unique_ptr<IAdsAdapter> adAdapter;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  // After won levels whose number is a multiple of 3; skipped once the ads
  // were bought away.
  void ShowInterstitial();
  // The skip button of the finish panel and the "again" button of the gift panel.
  void ShowSkipRewardAds(RewardCallback onReward);
  void ShowMoreGiftRewardAds(RewardCallback onReward);
  // The shop's free coins: the SDK's default placement.
  void ShowCoinRewardAds(RewardCallback onReward);
  bool CoinRewardReady();
  int32_t GetCoinRewardAmount();
  void DestroyBanner();

 private:
  // The adapter shows the banner itself when initialised.
  void ShowBanner();
  // Neither turned off remotely nor bought away.
  static bool BannerWanted();
};
