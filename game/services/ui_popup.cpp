/*
 * Turns a click on either button into one call on the dialog manager, then destroys the popup's
 * game object. The answer is passed on first, while the popup still exists.
 */
#include "game/services/ui_popup.h"

#include "engine/scene/scene_queries.h"
#include "game/services/dialog_manager.h"
#include "game/services/popup_click.h"
#include "game/services/popup_text.h"

namespace {

void CloseAfterAction(engine::Component* popup, bool positive) {
  if (auto* dialogs = Tobrenn::RateApp::DialogManager::Instance()) {
    positive ? dialogs->PositiveButtonClick() : dialogs->NegativeButtonClick();
  }
  // Outside the check above, so the popup still closes when there is no dialog manager to tell.
  engine::Destroy(popup->gameObject());
}

}  // namespace

void UIPopup::PositiveButtonClick() { CloseAfterAction(this, true); }

void UIPopup::NegativeButtonClick() { CloseAfterAction(this, false); }

void UIPopup::SetTitleAndMessage(std::string_view titleKey, std::string_view messageKey) {
  SetTerm(title, titleKey);
  SetTerm(message, messageKey);
}

void UIPopup::ConnectAnswers(engine::Button* positive, engine::Button* negative) {
  positiveClick_ = ConnectClick<&UIPopup::PositiveButtonClick>(positive, this);
  negativeClick_ = ConnectClick<&UIPopup::NegativeButtonClick>(negative, this);
}
