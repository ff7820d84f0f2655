// The rate-the-app dialog and the general popups.
//
// Placeholder: the confirmation popup remembers its texts and button actions
// and runs them on the button clicks, but makes no widget yet; the star popup
// does nothing yet.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/foundation/singleton.h"

namespace Tobrenn::RateApp {

class DialogManager : public Singleton<DialogManager> {
 public:
  static constexpr const char* kTypeName = "Tobrenn.RateApp.DialogManager";

  // Opens the star rating unless the player rated or dismissed it for good.
  void ShowStarPopup();
  // Texts are localization terms; a newer popup replaces the remembered actions.
  void ShowConfirmPopup(std::string_view title, std::string_view message, std::string_view positiveButtonText,
                        std::function<void()> positiveAction, std::string_view negativeButtonText,
                        std::function<void()> negativeAction);
  // The popup's buttons: run the remembered action, if any.
  void PositiveButtonClick();
  void NegativeButtonClick();

 private:
  std::function<void()> _mPositiveBtnAction;
  std::function<void()> _mNegativeBtnAction;
};

}  // namespace Tobrenn::RateApp
