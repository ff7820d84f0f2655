// The rate-the-app flow and the general popups.
//
//   star dialog   ShowStarPopup (a level that is a multiple of 15 was built)
//                 unless "rated" is 1; a rating above the threshold opens the
//                 store page of this build's store and sets "rated"; a low
//                 rating or a close counts a dismissal in "rate_irgone", and
//                 past maxIrgoneNumber of them "rated" is set
//   popups        ShowInfoPopup (one button) and ShowConfirmPopup (yes, no),
//                 texts as localization terms; the last popup's actions are
//                 remembered and run by its buttons, which then close it
//
// The rate state is written to the preferences at once. Dialogs and popups
// are made under `canvas` (the first canvas of the loaded scenes when none is
// set) and destroy themselves. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/foundation/singleton.h"
#include "game/services/rate_app_setting.h"
#include "game/services/ui_confirm_popup.h"
#include "game/services/ui_info_popup.h"

namespace Tobrenn::RateApp {

class DialogManager : public Singleton<DialogManager> {
 public:
  static constexpr const char* kTypeName = "Tobrenn.RateApp.DialogManager";

  // Preference keys.
  static constexpr const char* KEY_RATED = "rated";                   // 1: never ask again
  static constexpr const char* KEY_RATE_IRGONE_COUNT = "rate_irgone";  // dismissals so far

  // Set in the scene: parent of every dialog and popup.
  engine::Ref<engine::Transform> canvas;

  // Loads the setting asset.
  void Awake() override;

  // Opens the star dialog unless the player rated or dismissed it for good.
  void ShowStarPopup();
  // The star dialog's submit: a rating above the threshold opens the store.
  void RequestAppReview(int starNumber);
  // Counts a dismissal; past the maximum, stops the prompts.
  void IrgoneRateApp();
  // Opens this build's store page; nothing for other stores or an empty identifier.
  void OpenAppStore();
  // The store page of this build: the store's prefix and the identifier; empty
  // for a store without a page.
  std::string StoreLink() const;

  // Texts are localization terms; `negativeButtonText` is not shown. A newer
  // popup of either kind replaces the remembered actions.
  void ShowInfoPopup(std::string_view title, std::string_view message, std::string_view positiveButtonText,
                     std::function<void()> positiveAction, std::string_view negativeButtonText,
                     std::function<void()> negativeAction);
  void ShowConfirmPopup(std::string_view title, std::string_view message, std::string_view positiveButtonText,
                        std::function<void()> positiveAction, std::string_view negativeButtonText,
                        std::function<void()> negativeAction);
  // The popups' buttons: run the remembered action, if any.
  void PositiveButtonClick();
  void NegativeButtonClick();

  // The setting in use; none when the asset is missing.
  const RateAppSetting* RateSetting() const { return _mRateSetting.get(); }
  // Replaces the loaded setting (tools, tests).
  void SetRateSetting(std::shared_ptr<const RateAppSetting> setting) { _mRateSetting = std::move(setting); }
  // The popups currently made; none when closed.
  UIInfoPopup* InfoPopup() const { return _mInfoPopup.get(); }
  UIConfirmPopup* ConfirmPopup() const { return _mConfirmPopup.get(); }

 private:
  bool CheckInAppReviewAviable() const { return false; }
  engine::Transform* Parent() const;

  std::shared_ptr<const RateAppSetting> _mRateSetting;
  std::function<void()> _mPositiveBtnAction;
  std::function<void()> _mNegativeBtnAction;
  engine::Ref<UIConfirmPopup> _mConfirmPopup;
  engine::Ref<UIInfoPopup> _mInfoPopup;
};

}  // namespace Tobrenn::RateApp
