#include "game/services/ads_manager.h"

#include <utility>

#include "game/services/mediation_ads.h"
#include "halvick/build_settings.h"

void AdsManager::Awake() { adAdapter = std::make_unique<MediationAds>(); }

void AdsManager::OnEnable() {
  if (adAdapter) adAdapter->RegisterEvent();
}

void AdsManager::Start() {
  if (adAdapter) adAdapter->Init(halvick::build::kAdsAppKey);
}

void AdsManager::OnApplicationPause(bool paused) {
  if (adAdapter) adAdapter->Pause(paused);
}

void AdsManager::ShowInterstitial() {
  if (adAdapter) adAdapter->ShowInterstitial();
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
