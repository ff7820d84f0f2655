#include "game/ui/ui_components.h"

#include "engine/resource/component_registry.h"
#include "engine/resource/field_traits.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_finish.h"
#include "game/ui/ui_gift_panel.h"
#include "game/ui/ui_level_panel.h"
#include "game/ui/ui_overlay_manager.h"
#include "game/ui/ui_setting.h"

using engine::ComponentRegistry;
using engine::FieldReader;

void RegisterUiComponents() {
  ComponentRegistry::Register<UILevelPanel>("UILevelPanel", [](FieldReader& r, UILevelPanel& c) {
    r.Field("slider", c.slider);
    r.Field("normalSprite", c.normalSprite);
    r.Field("activeSprite", c.activeSprite);
    r.Field("currentSprite", c.currentSprite);
    r.Field("levelTextArray", c.levelTextArray);
    r.Field("levelIconArray", c.levelIconArray);
  });
  ComponentRegistry::Register<UIController>("UIController", [](FieldReader& r, UIController& c) {
    r.Field("popupCanvas", c.popupCanvas);
    r.Field("coinTargetPoint", c.coinTargetPoint);
    r.Field("levelPanel", c.levelPanel);
    r.Field("distancePanel", c.distancePanel);
    r.Field("currentLevelText", c.currentLevelText);
    r.Field("coinText", c.coinText);
    r.Field("completePercent", c.completePercent);
    r.Field("guidePanel", c.guidePanel);
    r.Field("settingButton", c.settingButton);
    r.Field("shopBtn", c.shopBtn);
    r.Field("notificationGroup", c.notificationGroup);
    r.Field("removeAdsButton", c.removeAdsButton);
    r.Field("coinCollectedCache", c.coinCollectedCache);
  });
  ComponentRegistry::Register<UIFinish>("UIFinish");
  ComponentRegistry::Register<UIOverlayManager>("UIOverlayManager", [](FieldReader& r, UIOverlayManager& c) {
    r.Field("loadingPanel", c.loadingPanel);
    r.Field("finishPanel", c.finishPanel);
    r.Field("giftPanelPrefab", c.giftPanelPrefab);
    r.Field("settingDialogPrefab", c.settingDialogPrefab);
  });
  ComponentRegistry::Register<UIGiftPanel>("UIGiftPanel");
  ComponentRegistry::Register<UISetting>("UISetting");
}
