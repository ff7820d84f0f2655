#include "game/ui/ui_controller.h"

#include <cstdio>
#include <string>

#include "game/foundation/placeholder_calls.h"

void UIController::ShowMainMenu() { PlaceholderCalls::Record("UIController.ShowMainMenu"); }
void UIController::HideMainMenu() { PlaceholderCalls::Record("UIController.HideMainMenu"); }
void UIController::ShowCoin() { PlaceholderCalls::Record("UIController.ShowCoin"); }
namespace {
std::string Pixels(glm::vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.0f,%.0f)", p.x, p.y);
  return text;
}
}  // namespace

void UIController::ShowPopupText(glm::vec2 position) {
  PlaceholderCalls::Record("UIController.ShowPopupText" + Pixels(position));
}
void UIController::ShowCoinPickup(glm::vec2 position) {
  PlaceholderCalls::Record("UIController.ShowCoinPickup" + Pixels(position));
}
void UIController::ShowGuidePanel(bool /*show*/) { PlaceholderCalls::Record("UIController.ShowGuidePanel"); }
