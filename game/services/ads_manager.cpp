#include "game/services/ads_manager.h"

#include "game/foundation/placeholder_calls.h"

void AdsManager::ShowInterstitial() { PlaceholderCalls::Record("AdsManager.ShowInterstitial"); }
