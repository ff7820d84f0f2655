#include "game/services/services_components.h"

#include "engine/resource/component_registry.h"
#include "engine/resource/data_asset_registry.h"
#include "engine/resource/field_traits.h"
#include "game/services/ads_button_state.h"
#include "game/services/ads_manager.h"
#include "game/services/dialog_manager.h"
#include "game/services/fps_display.h"
#include "game/services/message_logger.h"
#include "game/services/rate_app_setting.h"
#include "game/services/remove_ads_button.h"
#include "game/services/ui_confirm_popup.h"
#include "game/services/ui_info_popup.h"
#include "game/services/ui_star_rate_dialog.h"

using engine::ComponentRegistry;
using engine::FieldReader;
using Tobrenn::RateApp::DialogManager;
using Tobrenn::RateApp::RateAppSetting;
using Tobrenn::RateApp::UIInfoPopup;
using Tobrenn::RateApp::UIStarRateDialog;

void RegisterServicesComponents() {
  ComponentRegistry::Register<AdsManager>("AdsManager");
  ComponentRegistry::Register<AdsButtonState>("AdsButtonState");
  ComponentRegistry::Register<RemoveAdsButton>("RemoveAdsButton");
  ComponentRegistry::Register<MessageLogger>("MessageLogger");
  ComponentRegistry::Register<FPSDisplay>("FPSDisplay");

  engine::DataAssetRegistry::Register<RateAppSetting>("RateAppSetting", [](FieldReader& r, RateAppSetting& s) {
    r.Field("rateDialogPrefab", s.rateDialogPrefab)
        .Field("enableInAppReview", s.enableInAppReview)
        .Field("minStarToOpenStore", s.minStarToOpenStore)
        .Field("maxIrgoneNumber", s.maxIrgoneNumber)
        .Field("huaweiAppID", s.huaweiAppID)
        .Field("infoPopup", s.infoPopup)
        .Field("confirmPopup", s.confirmPopup);
  });
  ComponentRegistry::Register<DialogManager>("DialogManager",
                                             [](FieldReader& r, DialogManager& d) { r.Field("canvas", d.canvas); });
  ComponentRegistry::Register<UIStarRateDialog>("UIStarRateDialog",
                                                [](FieldReader& r, UIStarRateDialog& d) {
                                                  r.Field("activeSprite", d.activeSprite)
                                                      .Field("normalSprite", d.normalSprite)
                                                      .Field("starArray", d.starArray)
                                                      .Field("submitButton", d.submitButton)
                                                      .Field("closeButton", d.closeButton);
                                                });
  ComponentRegistry::Register<UIInfoPopup>("UIInfoPopup", [](FieldReader& r, UIInfoPopup& p) {
    r.Field("title", p.title)
        .Field("message", p.message)
        .Field("buttonText", p.buttonText)
        .Field("positiveButton", p.positiveButton)
        .Field("closeButton", p.closeButton);
  });
  ComponentRegistry::Register<UIConfirmPopup>("UIConfirmPopup", [](FieldReader& r, UIConfirmPopup& p) {
    r.Field("title", p.title)
        .Field("message", p.message)
        .Field("yesButton", p.yesButton)
        .Field("noButton", p.noButton)
        .Field("yesClick", p.yesClick)
        .Field("noClick", p.noClick);
  });
}
