/*
 * Passes the game's ad requests to the SDK instance, which is fetched anew for each call.
 * RegisterEvent ties the SDK's reports to the two private handlers, and ShowRewardAds leaves
 * behind the callback that the rewarded handler runs. The manager registers before it calls Init,
 * so the handlers are in place when the first ads are requested.
 */
#include "game/services/mediation_ads.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/ads/ad_network.h"

namespace {

engine::AdNetwork& Sdk() { return engine::AdNetwork::Current(); }

}  // namespace

void MediationAds::Init(const std::string& appID) {
  const char* noFill = std::getenv(kNoFillVariable);
  // Comes before Init and the two requests below, so the switch already holds for them.
  if (noFill != nullptr && std::string_view(noFill) == "1") engine::AdNetwork::SetNoFill(true);
  Sdk().Init(appID);
  ShowBanner();
  LoadInterstitial();
}

void MediationAds::RegisterEvent() {
  // The handler captures a bare `this`; keeping the connection as a member ends it together with
  // the adapter.
  subscriptions_.push_back(
      Sdk().OnRewarded([this](const engine::AdPlacement& placement) { RewardedVideoAdRewardedEvent(placement); }));
  subscriptions_.push_back(Sdk().OnInterstitialClosed([this] { InterstitialAdClosedEvent(); }));
}

void MediationAds::ShowBanner() { Sdk().LoadBanner(engine::BannerPosition::Bottom); }

void MediationAds::DestroyBanner() { Sdk().DestroyBanner(); }

void MediationAds::LoadInterstitial() { Sdk().LoadInterstitial(); }

void MediationAds::ShowInterstitial() {
  if (Sdk().IsInterstitialReady()) Sdk().ShowInterstitial();
}

void MediationAds::ShowRewardAds(const std::string& placementID, RewardCallback onReward) {
  // Leaves before the callback is replaced, so a request that shows nothing does not displace the
  // one from an earlier video.
  if (!Sdk().IsRewardedVideoAvailable()) return;
  // Stored before the video is shown, so the callback is in place whenever the report arrives.
  onRewardComplete = std::move(onReward);
  if (placementID.empty()) {
    Sdk().ShowRewardedVideo();
  } else {
    Sdk().ShowRewardedVideo(placementID);
  }
}

int32_t MediationAds::GetRewardAdsAmount(const std::string& placementID) {
  std::optional<engine::AdPlacement> placement = Sdk().GetPlacementInfo(placementID);
  return placement ? placement->rewardAmount : 0;
}

// The SDK is asked about rewarded videos in general, so the answer is the same for every
// placement.
bool MediationAds::IsRewardAdsReady(const std::string& /*placementID*/) { return Sdk().IsRewardedVideoAvailable(); }

void MediationAds::Pause(bool isPaused) { Sdk().SetPause(isPaused); }

void MediationAds::RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement) {
  // Kept after the call: a later report pays the same callback again.
  // Called through a copy, so a callback that asks for another video may replace it.
  if (RewardCallback call = onRewardComplete) call(placement.rewardName, placement.rewardAmount);
}

void MediationAds::InterstitialAdClosedEvent() { LoadInterstitial(); }
