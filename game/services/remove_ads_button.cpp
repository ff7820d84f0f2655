#include "game/services/remove_ads_button.h"

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "game/services/popup_click.h"
#include "game/services/remove_ads.h"

void RemoveAdsButton::Awake() { WireClick(GetComponent<engine::Button>(), this, &RemoveAdsButton::Click); }

void RemoveAdsButton::Start() { HideWhenPurchased(); }

void RemoveAdsButton::Click() {
  if (RemoveAds::Purchased()) {
    HideWhenPurchased();
    return;
  }
  engine::Ref<RemoveAdsButton> self(this);
  RemoveAds::ShowPurchasePopup([self] {
    if (RemoveAdsButton* button = self.get()) button->HideWhenPurchased();
  });
}

void RemoveAdsButton::HideWhenPurchased() {
  if (RemoveAds::Purchased()) gameObject()->SetActive(false);
}
