/*
 * Tells the component registry which UI component types exist and which of their fields content
 * can set. RegisterUiComponents is the entry point: it registers the HUD, level panel, finish
 * panel and overlay manager itself, then hands over to the widgets' function and to the local one
 * for the gift panel and settings dialog.
 */
#include "game/ui/ui_components.h"

#include "engine/resource/component_registry.h"
#include "engine/resource/field_traits.h"
#include "engine/resource/member_fields.h"
#include "game/ui/sprite_animation.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_finish.h"
#include "game/ui/ui_gift_item.h"
#include "game/ui/ui_gift_panel.h"
#include "game/ui/ui_level_panel.h"
#include "game/ui/ui_overlay_manager.h"
#include "game/ui/ui_setting.h"
#include "game/ui/widgets/button_group.h"
#include "game/ui/widgets/toggle_switch.h"
#include "game/ui/widgets/widget_components.h"

using engine::ComponentRegistry;
using engine::FieldReader;

namespace {

// The gift panel's and the settings dialog's parts.
void RegisterPanelComponents() {
  ENGINE_REGISTER_COMPONENT(UIGiftPanel, giftClampedPrefab, coinText, gridContent, clampedContent, againButton,
                            closeButton);
  ENGINE_REGISTER_COMPONENT(UIGiftItem, anim, button);
  // UIGiftItem sets isLoop before each Play, so an authored value does not last on a gift box's
  // animation.
  ENGINE_REGISTER_COMPONENT(SpriteAnimation, frameRate, isLoop);
  ENGINE_REGISTER_COMPONENT(UISetting, sfxSwitch, virbaSwitch, intensitySlider, qualitySetting, contentPanel, isOpen,
                            privacyButton, closeButton);
  ENGINE_REGISTER_COMPONENT(ToggleSwitch, buttonOn, buttonOff);
  ENGINE_REGISTER_COMPONENT(ButtonGroup, activeSprite, normalSprite, targetGraphic, value);
}

}  // namespace

void RegisterUiComponents() {
  ENGINE_REGISTER_COMPONENT(UILevelPanel, slider, normalSprite, activeSprite, currentSprite, levelTextArray,
                            levelIconArray);
  // These are the controller's public fields; its private progress value and shop connection are
  // run-time state and stay out. An authored coinCollectedCache lasts only until ShowMainMenu
  // overwrites it with the stored balance.
  ENGINE_REGISTER_COMPONENT(UIController, popupCanvas, coinTargetPoint, levelPanel, distancePanel, currentLevelText,
                            coinText, completePercent, guidePanel, settingButton, shopBtn, notificationGroup,
                            removeAdsButton, coinCollectedCache);
  // UIFinish is registered by name alone, with no field list in this call.
  ComponentRegistry::Register<UIFinish>("UIFinish");
  ENGINE_REGISTER_COMPONENT(UIOverlayManager, loadingPanel, finishPanel, giftPanelPrefab, settingDialogPrefab);
  RegisterWidgetComponents();
  RegisterPanelComponents();
}
