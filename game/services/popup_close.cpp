/*
 * Runs the remembered action for the clicked button, then destroys the popup's object, even when
 * there is no dialog manager.
 */
#include "game/services/popup_close.h"

#include "engine/scene/scene_queries.h"
#include "game/services/dialog_manager.h"

void ClosePopupAfterAction(engine::Component* popup, bool positive) {
  if (auto* dialogs = Tobrenn::RateApp::DialogManager::Instance()) {
    positive ? dialogs->PositiveButtonClick() : dialogs->NegativeButtonClick();
  }
  engine::Destroy(popup->gameObject());
}
