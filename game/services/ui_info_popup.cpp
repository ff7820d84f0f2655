#include "game/services/ui_info_popup.h"

#include "engine/scene/scene_queries.h"
#include "game/services/dialog_manager.h"
#include "game/services/popup_click.h"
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

void UIInfoPopup::PositiveButtonClick() {
  if (DialogManager* dialogs = DialogManager::Instance()) dialogs->PositiveButtonClick();
  engine::Destroy(gameObject());
}

void UIInfoPopup::NegativeButtonClick() {
  if (DialogManager* dialogs = DialogManager::Instance()) dialogs->NegativeButtonClick();
  engine::Destroy(gameObject());
}

}  // namespace Tobrenn::RateApp
