/*
 * Ties the button's visibility to the purchase: ownership is checked at start, on a click and
 * after the popup has bought, and the whole game object is deactivated once it holds. A click when
 * already owned opens no popup.
 */
#include "game/services/remove_ads_button.h"

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/weak_call.h"
#include "engine/ui/button.h"
#include "game/services/popup_click.h"
#include "game/services/remove_ads.h"

void RemoveAdsButton::Awake() { click_ = ConnectClick<&RemoveAdsButton::Click>(GetComponent<engine::Button>(), this); }

void RemoveAdsButton::Start() { HideWhenPurchased(); }

void RemoveAdsButton::Click() {
  if (RemoveAds::Purchased()) {
    HideWhenPurchased();
    return;
  }
  // The purchase popup may answer after the button is gone.
  RemoveAds::ShowPurchasePopup(engine::WeakCall(this, &RemoveAdsButton::HideWhenPurchased));
}

void RemoveAdsButton::HideWhenPurchased() {
  if (RemoveAds::Purchased()) gameObject()->SetActive(false);
}
