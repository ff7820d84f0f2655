// The platform services' component types as templates and scenes name them:
//   {"type": "AdsManager"}, {"type": "AdsButtonState"}, {"type": "RemoveAdsButton"},
//   {"type": "MessageLogger"}, {"type": "FPSDisplay"} (no authored fields);
//   {"type": "DialogManager", "canvas": ref},
//   {"type": "UIStarRateDialog", ...}, {"type": "UIInfoPopup", ...},
//   {"type": "UIConfirmPopup", ...} (their fields as in their headers);
// and the data asset RateAppSetting (rate_app_setting.h).
// Registered once at start-up, before content is loaded; registering again
// changes nothing.
#pragma once

void RegisterServicesComponents();
