#include "game/ui/ui_finish.h"

#include <string>

#include "game/foundation/placeholder_calls.h"

void UIFinish::Show(bool isWin, int coinEarned, int multiplier) {
  PlaceholderCalls::Record(std::string("UIFinish.Show(") + (isWin ? "true" : "false") + "," +
                           std::to_string(coinEarned) + "," + std::to_string(multiplier) + ")");
}
