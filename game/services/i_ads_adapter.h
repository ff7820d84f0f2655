// The one narrow interface through which the game talks to the ad-mediation
// SDK. A placement id may be empty: the SDK's default placement.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Called with the reward name and amount of a watched video.
using RewardCallback = std::function<void(const std::string& rewardName, int32_t rewardAmount)>;

class IAdsAdapter {
 public:
  virtual ~IAdsAdapter() = default;

  // Starts the SDK with the application key; requests the banner and the first interstitial.
  virtual void Init(const std::string& appID) = 0;
  // Subscribes the handlers of the SDK's events.
  virtual void RegisterEvent() = 0;
  virtual void ShowBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void LoadInterstitial() = 0;
  // Shows an interstitial only when one is ready.
  virtual void ShowInterstitial() = 0;
  // Shows a rewarded video when one is available; onReward runs once the player earned it.
  virtual void ShowRewardAds(const std::string& placementID, RewardCallback onReward) = 0;
  // The placement's reward amount; 0 for a placement the SDK does not know.
  virtual int32_t GetRewardAdsAmount(const std::string& placementID) = 0;
  virtual bool IsRewardAdsReady(const std::string& placementID) = 0;
  virtual void Pause(bool isPaused) = 0;
};
