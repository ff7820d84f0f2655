#include "game/ui/ui_finish.h"

void UIFinish::Show(bool /*isWin*/, int /*coinEarned*/, int /*multiplier*/) {}
