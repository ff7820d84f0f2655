/*
 * Ownership is kept by the store and asked for afresh on each check. A purchase is recorded there
 * first, and then the banner comes down if an ads manager exists; the popup buys only on its yes
 * answer.
 */
#include "game/services/remove_ads.h"

#include <utility>

#include "engine/store/sample_store.h"
#include "game/services/ads_manager.h"
#include "game/services/dialog_manager.h"

using Tobrenn::RateApp::DialogManager;

bool RemoveAds::Purchased() { return engine::SampleStore::IsOwned(PRODUCT); }

void RemoveAds::Purchase() {
  engine::SampleStore::Buy(PRODUCT);
  if (AdsManager* ads = AdsManager::Instance()) ads->DestroyBanner();
}

void RemoveAds::ShowPurchasePopup(std::function<void()> afterPurchase) {
  DialogManager* dialogs = DialogManager::Instance();
  if (dialogs == nullptr) return;
  dialogs->ShowConfirmPopup(
      "h_remove_ads", "m_remove_ads", "k_buy",
      [afterPurchase = std::move(afterPurchase)] {
        Purchase();
        if (afterPurchase) afterPurchase();
      },
      "k_cancel", nullptr);
}
