#include "game/ui/ui_components.h"

#include "engine/resource/component_registry.h"
#include "engine/resource/field_traits.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_finish.h"
#include "game/ui/ui_gift_panel.h"
#include "game/ui/ui_level_panel.h"
#include "game/ui/ui_overlay_manager.h"
#include "game/ui/ui_setting.h"
#include "game/ui/sprite_animation.h"
#include "game/ui/ui_gift_item.h"
#include "game/ui/widgets/button_group.h"
#include "game/ui/widgets/widget_components.h"
#include "game/ui/widgets/toggle_switch.h"

using engine::ComponentRegistry;
using engine::FieldReader;

namespace {

// The gift panel's and the settings dialog's parts.
void RegisterPanelComponents() {
  ComponentRegistry::Register<UIGiftPanel>("UIGiftPanel", [](FieldReader& r, UIGiftPanel& c) {
    r.Field("giftClampedPrefab", c.giftClampedPrefab)
        .Field("coinText", c.coinText)
        .Field("gridContent", c.gridContent)
        .Field("clampedContent", c.clampedContent)
        .Field("againButton", c.againButton)
        .Field("closeButton", c.closeButton);
  });
  ComponentRegistry::Register<UIGiftItem>("UIGiftItem", [](FieldReader& r, UIGiftItem& c) {
    r.Field("anim", c.anim).Field("button", c.button);
  });
  ComponentRegistry::Register<SpriteAnimation>("SpriteAnimation", [](FieldReader& r, SpriteAnimation& c) {
    r.Field("frameRate", c.frameRate).Field("isLoop", c.isLoop);
  });
  ComponentRegistry::Register<UISetting>("UISetting", [](FieldReader& r, UISetting& c) {
    r.Field("sfxSwitch", c.sfxSwitch)
        .Field("virbaSwitch", c.virbaSwitch)
        .Field("intensitySlider", c.intensitySlider)
        .Field("qualitySetting", c.qualitySetting)
        .Field("contentPanel", c.contentPanel)
        .Field("isOpen", c.isOpen)
        .Field("privacyButton", c.privacyButton)
        .Field("closeButton", c.closeButton);
  });
  ComponentRegistry::Register<ToggleSwitch>("ToggleSwitch", [](FieldReader& r, ToggleSwitch& c) {
    r.Field("buttonOn", c.buttonOn).Field("buttonOff", c.buttonOff);
  });
  ComponentRegistry::Register<ButtonGroup>("ButtonGroup", [](FieldReader& r, ButtonGroup& c) {
    r.Field("activeSprite", c.activeSprite)
        .Field("normalSprite", c.normalSprite)
        .Field("targetGraphic", c.targetGraphic)
        .Field("value", c.value);
  });
}

}  // namespace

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
  RegisterWidgetComponents();
  RegisterPanelComponents();
}
