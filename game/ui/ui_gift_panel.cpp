#include "game/ui/ui_gift_panel.h"

void UIGiftPanel::AgainButtonClick() {}
void UIGiftPanel::Close() {}
