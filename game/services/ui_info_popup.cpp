/*
 * The main button is wired as the positive answer and the close button as the negative, which the
 * base class then handles.
 */
#include "game/services/ui_info_popup.h"

#include "game/services/popup_text.h"

namespace Tobrenn::RateApp {

void UIInfoPopup::Awake() { ConnectAnswers(positiveButton.get(), closeButton.get()); }

void UIInfoPopup::SetText(std::string_view titleKey, std::string_view messageKey, std::string_view positiveButtonKey) {
  SetTitleAndMessage(titleKey, messageKey);
  SetTerm(buttonText, positiveButtonKey);
}

}  // namespace Tobrenn::RateApp
