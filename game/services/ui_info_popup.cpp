#include "game/services/ui_info_popup.h"

#include "game/services/popup_click.h"
#include "game/services/popup_close.h"
#include "game/services/popup_text.h"

namespace Tobrenn::RateApp {

void UIInfoPopup::Awake() {
  WireClick(positiveButton.get(), this, &UIInfoPopup::PositiveButtonClick);
  WireClick(closeButton.get(), this, &UIInfoPopup::NegativeButtonClick);
}

void UIInfoPopup::SetText(std::string_view titleKey, std::string_view messageKey, std::string_view positiveButtonKey) {
  SetTerm(title, titleKey);
  SetTerm(message, messageKey);
  SetTerm(buttonText, positiveButtonKey);
}

void UIInfoPopup::PositiveButtonClick() { ClosePopupAfterAction(this, true); }

void UIInfoPopup::NegativeButtonClick() { ClosePopupAfterAction(this, false); }

}  // namespace Tobrenn::RateApp
