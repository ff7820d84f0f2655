#include "game/services/ads_manager.h"

#include <utility>

#include "engine/scene/scene_queries.h"
#include "game/data/database_loader.h"
#include "game/services/mediation_ads.h"
#include "game/services/remove_ads.h"
#include "halvick/build_settings.h"

void AdsManager::Awake() { adAdapter = std::make_unique<MediationAds>(); }

void AdsManager::OnEnable() {
  if (adAdapter) adAdapter->RegisterEvent();
}

void AdsManager::Start() {
  if (!adAdapter) return;
  adAdapter->Init(halvick::build::kAdsAppKey);
  // The adapter puts the banner up itself; it goes again in the same frame
  // when the remote configuration turns it off or the ads were bought away.
  if (!BannerWanted()) adAdapter->DestroyBanner();
}

bool AdsManager::BannerWanted() {
  if (RemoveAds::Purchased()) return false;
  // Found, not made: a loader made here would have no catalogue.
  const DatabaseLoader* loader = engine::FindObjectOfType<DatabaseLoader>();
  return loader == nullptr || loader->RemoteConfig().AdBannerShow();
}

void AdsManager::OnApplicationPause(bool paused) {
  if (adAdapter) adAdapter->Pause(paused);
}

void AdsManager::ShowInterstitial() {
  if (adAdapter && !RemoveAds::Purchased()) adAdapter->ShowInterstitial();
}

void AdsManager::ShowSkipRewardAds(RewardCallback onReward) {
  if (adAdapter) adAdapter->ShowRewardAds(skipLevelPlacement, std::move(onReward));
}

void AdsManager::ShowMoreGiftRewardAds(RewardCallback onReward) {
  if (adAdapter) adAdapter->ShowRewardAds(moreChestPlacement, std::move(onReward));
}

void AdsManager::ShowCoinRewardAds(RewardCallback onReward) {
  if (adAdapter) adAdapter->ShowRewardAds({}, std::move(onReward));
}

bool AdsManager::CoinRewardReady() { return adAdapter && adAdapter->IsRewardAdsReady({}); }

int32_t AdsManager::GetCoinRewardAmount() { return adAdapter ? adAdapter->GetRewardAdsAmount(coinRewardPlacement) : 0; }

void AdsManager::DestroyBanner() {
  if (adAdapter) adAdapter->DestroyBanner();
}

void AdsManager::ShowBanner() {
  if (adAdapter) adAdapter->ShowBanner();
}
