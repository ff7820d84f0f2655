/*
 * Collects a rating from star clicks and reports how the dialog ended to the dialog manager, if
 * there is one. Either ending destroys the dialog's game object.
 */
#include "game/services/ui_star_rate_dialog.h"

#include "engine/scene/scene_queries.h"
#include "game/services/dialog_manager.h"
#include "game/services/popup_click.h"

namespace Tobrenn::RateApp {

void UIStarRateDialog::Awake() {
  if (engine::Button* submit = submitButton.get()) submit->SetInteractable(false);
  // Room for the stars plus submit and close, so the pushes below do not reallocate: five stars
  // reserve 7.
  clicks_.reserve(starArray.size() + 2);
  for (size_t i = 0; i < starArray.size(); ++i) {
    engine::UiImage* star = starArray[i].get();
    engine::Button* button = star != nullptr ? star->GetComponent<engine::Button>() : nullptr;
    // A star without a button is skipped but keeps its index, so the ratings of the later stars do
    // not shift.
    if (button == nullptr) continue;
    const int index = static_cast<int>(i);
    clicks_.push_back(button->onClick.Connect([this, index] { StarClicked(index); }));
  }
  clicks_.push_back(ConnectClick<&UIStarRateDialog::Submit>(submitButton.get(), this));
  clicks_.push_back(ConnectClick<&UIStarRateDialog::Close>(closeButton.get(), this));
}

void UIStarRateDialog::StarClicked(int index) {
  _mStarNumber = index + 1;
  if (engine::Button* submit = submitButton.get()) submit->SetInteractable(true);
  for (size_t i = 0; i < starArray.size(); ++i) {
    if (engine::UiImage* star = starArray[i].get()) {
      // The third star has index 2 and gives rating 3: stars 0 to 2 are lit, 3 and 4 unlit. Every
      // star is set again, so a lower choice also unlights those above it.
      star->SetSprite(static_cast<int>(i) <= index ? activeSprite : normalSprite);
    }
  }
}

void UIStarRateDialog::Submit() {
  if (DialogManager* dialogs = DialogManager::Instance()) dialogs->RequestAppReview(_mStarNumber);
  engine::Destroy(gameObject());
}

void UIStarRateDialog::Close() {
  if (DialogManager* dialogs = DialogManager::Instance()) dialogs->IrgoneRateApp();
  engine::Destroy(gameObject());
}

}  // namespace Tobrenn::RateApp
