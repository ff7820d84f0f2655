#include "game/ui/ui_overlay_manager.h"

#include <string>

#include "game/foundation/placeholder_calls.h"

void UIOverlayManager::LoadingPanel(bool active) {
  PlaceholderCalls::Record(std::string("UIOverlayManager.LoadingPanel(") + (active ? "true" : "false") + ")");
}

void UIOverlayManager::ShowFinishPanel(bool isWin, int coinEarned, int multiplier) {
  PlaceholderCalls::Record(std::string("UIOverlayManager.ShowFinishPanel(") + (isWin ? "true" : "false") + "," +
                           std::to_string(coinEarned) + "," + std::to_string(multiplier) + ")");
  if (UIFinish* panel = finishPanel.get()) panel->Show(isWin, coinEarned, multiplier);
}

void UIOverlayManager::HideFinishPanel() { PlaceholderCalls::Record("UIOverlayManager.HideFinishPanel"); }

void UIOverlayManager::ShowGiftPanel() { PlaceholderCalls::Record("UIOverlayManager.ShowGiftPanel"); }
