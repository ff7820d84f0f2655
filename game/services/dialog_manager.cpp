#include "game/services/dialog_manager.h"

#include <string>
#include <utility>

#include "game/foundation/placeholder_calls.h"

namespace Tobrenn::RateApp {

void DialogManager::ShowStarPopup() { PlaceholderCalls::Record("DialogManager.ShowStarPopup"); }

void DialogManager::ShowConfirmPopup(std::string_view title, std::string_view message,
                                     std::string_view positiveButtonText, std::function<void()> positiveAction,
                                     std::string_view negativeButtonText, std::function<void()> negativeAction) {
  _mPositiveBtnAction = std::move(positiveAction);
  _mNegativeBtnAction = std::move(negativeAction);
  PlaceholderCalls::Record("DialogManager.ShowConfirmPopup(" + std::string(title) + "," + std::string(message) +
                           "," + std::string(positiveButtonText) + "," + std::string(negativeButtonText) + ")");
}

void DialogManager::PositiveButtonClick() {
  if (_mPositiveBtnAction) _mPositiveBtnAction();
}

void DialogManager::NegativeButtonClick() {
  if (_mNegativeBtnAction) _mNegativeBtnAction();
}

}  // namespace Tobrenn::RateApp
