#include "game/ui/ui_controller.h"

#include "game/foundation/placeholder_calls.h"

void UIController::ShowMainMenu() { PlaceholderCalls::Record("UIController.ShowMainMenu"); }
void UIController::HideMainMenu() { PlaceholderCalls::Record("UIController.HideMainMenu"); }
void UIController::ShowCoin() { PlaceholderCalls::Record("UIController.ShowCoin"); }
