#include "game/services/ui_confirm_popup.h"

#include "game/services/popup_click.h"
#include "game/services/popup_close.h"
#include "game/services/popup_text.h"

void UIConfirmPopup::Awake() {
  WireClick(yesClick.get(), this, &UIConfirmPopup::PositiveButtonClick);
  WireClick(noClick.get(), this, &UIConfirmPopup::NegativeButtonClick);
}

void UIConfirmPopup::SetText(std::string_view titleKey, std::string_view messageKey, std::string_view yesBtnKey,
                             std::string_view noBtnKey) {
  SetTerm(title, titleKey);
  SetTerm(message, messageKey);
  SetTerm(yesButton, yesBtnKey);
  SetTerm(noButton, noBtnKey);
}

void UIConfirmPopup::PositiveButtonClick() { ClosePopupAfterAction(this, true); }

void UIConfirmPopup::NegativeButtonClick() { ClosePopupAfterAction(this, false); }
