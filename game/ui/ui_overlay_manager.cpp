/*
 * Switches the scene's own overlays on and off, and instantiates the gift panel and the settings
 * dialog under this object on request. An overlay whose reference or template is not set is
 * skipped.
 */
#include "game/ui/ui_overlay_manager.h"

#include "engine/resource/instantiate.h"
#include "engine/scene/game_object.h"
#include "game/ui/ui_gift_panel.h"

void UIOverlayManager::Start() {
  HideFinishPanel();
  LoadingPanel(false);
  UIGiftPanel::LoadBoxFrames();
}

void UIOverlayManager::LoadingPanel(bool active) {
  if (engine::RectTransform* panel = loadingPanel.get()) panel->gameObject()->SetActive(active);
}

void UIOverlayManager::ShowFinishPanel(bool isWin, int coinEarned, int multiplier) {
  if (UIFinish* panel = finishPanel.get()) panel->Show(isWin, coinEarned, multiplier);
}

void UIOverlayManager::HideFinishPanel() {
  if (UIFinish* panel = finishPanel.get()) panel->gameObject()->SetActive(false);
}

void UIOverlayManager::ShowGiftPanel() {
  // No reference to the new panel is kept, so a second call adds another one.
  if (giftPanelPrefab) engine::Instantiate(giftPanelPrefab, transform());
}

void UIOverlayManager::ShowSettingDialog() {
  if (settingDialogPrefab) engine::Instantiate(settingDialogPrefab, transform());
}
