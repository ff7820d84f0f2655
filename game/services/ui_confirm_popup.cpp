#include "game/services/ui_confirm_popup.h"

#include "engine/scene/scene_queries.h"
#include "game/services/dialog_manager.h"
#include "game/services/popup_click.h"
#include "game/services/popup_text.h"

using Tobrenn::RateApp::DialogManager;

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

void UIConfirmPopup::PositiveButtonClick() {
  if (DialogManager* dialogs = DialogManager::Instance()) dialogs->PositiveButtonClick();
  engine::Destroy(gameObject());
}

void UIConfirmPopup::NegativeButtonClick() {
  if (DialogManager* dialogs = DialogManager::Instance()) dialogs->NegativeButtonClick();
  engine::Destroy(gameObject());
}
