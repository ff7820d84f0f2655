/*
 * Yes is wired as the positive answer and no as the negative; the base class handles the clicks
 * and the closing.
 */
#include "game/services/ui_confirm_popup.h"

#include "game/services/popup_text.h"

void UIConfirmPopup::Awake() { ConnectAnswers(yesClick.get(), noClick.get()); }

void UIConfirmPopup::SetText(std::string_view titleKey, std::string_view messageKey, std::string_view yesBtnKey,
                             std::string_view noBtnKey) {
  SetTitleAndMessage(titleKey, messageKey);
  SetTerm(yesButton, yesBtnKey);
  SetTerm(noButton, noBtnKey);
}
