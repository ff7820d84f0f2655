/*
 * Connects the type names used in content to the C++ types that are built for them. Types with
 * authored data also list the members to be read, while the plain ones are registered by name
 * alone.
 */
#include "game/services/services_components.h"

#include "engine/resource/component_registry.h"
#include "engine/resource/data_asset_registry.h"
#include "engine/resource/field_traits.h"
#include "engine/resource/member_fields.h"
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

  // A data asset rather than a component, so it goes to the other registry, with a reader that
  // fills the settings object it is given.
  engine::DataAssetRegistry::Register<RateAppSetting>("RateAppSetting", [](FieldReader& r, RateAppSetting& s) {
    ENGINE_READ_MEMBERS(r, s, rateDialogPrefab, enableInAppReview, minStarToOpenStore, maxIrgoneNumber, huaweiAppID,
                        infoPopup, confirmPopup);
  });
  ENGINE_REGISTER_COMPONENT(DialogManager, canvas);
  ENGINE_REGISTER_COMPONENT(UIStarRateDialog, activeSprite, normalSprite, starArray, submitButton, closeButton);
  // The title and message belong to the UIPopup base, which is not registered itself, so each
  // popup type has to list them along with its own members.
  ENGINE_REGISTER_COMPONENT(UIInfoPopup, title, message, buttonText, positiveButton, closeButton);
  ENGINE_REGISTER_COMPONENT(UIConfirmPopup, title, message, yesButton, noButton, yesClick, noClick);
}
