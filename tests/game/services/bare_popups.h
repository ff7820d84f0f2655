// A rate-the-app setting whose dialog and popups are bare templates (the
// component and nothing drawn), for tests of the callers of DialogManager
// that run without the shipped content.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/loop/engine_components.h"
#include "engine/resource/template.h"
#include "game/services/rate_app_setting.h"
#include "game/services/services_components.h"

namespace halvick::test {

inline engine::TemplateRef BareTemplate(const std::string& name, const std::string& component) {
  std::string error;
  auto made = engine::Template::FromJson(
      nlohmann::json{{"name", name}, {"components", nlohmann::json::array({{{"type", component}}})}}, name + ".json",
      error);
  EXPECT_NE(made, nullptr) << error;
  return engine::TemplateRef(made);
}

inline std::shared_ptr<Tobrenn::RateApp::RateAppSetting> BarePopupSetting() {
  engine::RegisterEngineComponents();
  RegisterServicesComponents();
  auto setting = std::make_shared<Tobrenn::RateApp::RateAppSetting>();
  setting->rateDialogPrefab = BareTemplate("Star Rate Dialog", "UIStarRateDialog");
  setting->infoPopup = BareTemplate("Info Popup", "UIInfoPopup");
  setting->confirmPopup = BareTemplate("Confirm Popup", "UIConfirmPopup");
  return setting;
}

}  // namespace halvick::test
