// The rate-the-app flow's authored data asset (content/RateAppSetting.json):
// the dialog templates and the thresholds.
//
//   {
//     "rateDialogPrefab": {"template": "UI/StarRateDialog"},
//     "enableInAppReview": false,     read by nothing
//     "minStarToOpenStore": 3,        a rating above it opens the store; used clamped to 1..5
//     "maxIrgoneNumber": 10,          dismissals counted before asking stops
//     "huaweiAppID": "",              the app's identifier in the Huawei AppGallery
//     "infoPopup": {"template": "UI/InfoPopup"},
//     "confirmPopup": {"template": "UI/ConfirmPopup"}
//   }
#pragma once

#include <cstdint>
#include <string>

#include "engine/resource/template_ref.h"

namespace Tobrenn::RateApp {

class RateAppSetting {
 public:
  static constexpr const char* RESOURCE_PATH = "RateAppSetting";

  engine::TemplateRef rateDialogPrefab;
  bool enableInAppReview = false;
  int32_t minStarToOpenStore = 3;
  int32_t maxIrgoneNumber = 10;
  std::string huaweiAppID;
  engine::TemplateRef infoPopup;
  engine::TemplateRef confirmPopup;
};

}  // namespace Tobrenn::RateApp
