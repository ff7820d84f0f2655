/*
 * Decides whether to ask for a rating and keeps one current popup of each kind. Awake loads the
 * setting that the other methods draw on. ShowStarPopup makes the dialog; the stars given reach
 * RequestAppReview, which opens the store page or hands a low rating to IrgoneRateApp, and the
 * outcome is kept in the preferences. The popup methods reuse a live popup or make one, then put
 * their two actions into a pair that both kinds share and the button methods run.
 */
#include "game/services/dialog_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "engine/resource/instantiate.h"
#include "engine/resource/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"
#include "engine/ui/canvas.h"
#include "game/services/store_ultils.h"
#include "game/services/ui_confirm_popup.h"
#include "game/services/ui_info_popup.h"
#include "halvick/build_settings.h"

namespace Tobrenn::RateApp {

namespace {

constexpr int kMinStars = 1;
constexpr int kMaxStars = 5;

// The made component of a popup template under `parent`; none when the
// template is missing or does not carry the component.
template <class T>
T* MakePopup(const engine::TemplateRef& prefab, engine::Transform* parent, const char* field) {
  // A missing template costs only a warning: the caller's reference stays empty, so its next call
  // tries again.
  if (!prefab) {
    engine::Log::Warning(std::string("DialogManager: RateAppSetting has no ") + field + " template; the popup is not shown");
    return nullptr;
  }
  engine::GameObject* made = engine::Instantiate(prefab, parent);
  T* popup = made != nullptr ? made->GetComponent<T>() : nullptr;
  if (made != nullptr && popup == nullptr) {
    engine::Log::Warning(std::string("DialogManager: the ") + field + " template carries no popup component");
    // The caller gets no pointer to this object, so it is destroyed here rather than left under
    // the canvas.
    engine::Destroy(made);
  }
  return popup;
}

}  // namespace

// [SECTION] Life

void DialogManager::Awake() {
  _mRateSetting = engine::Resources::Load<RateAppSetting>(RateAppSetting::RESOURCE_PATH);
}

engine::Transform* DialogManager::Parent() const {
  // The canvas set in the scene wins. Otherwise the search runs again on each call and its result
  // is not stored, so no canvas of an unloaded scene is held.
  if (engine::Transform* parent = canvas.get()) return parent;
  engine::Canvas* found = engine::FindObjectOfType<engine::Canvas>();
  return found != nullptr ? found->transform() : nullptr;
}

// [SECTION] Rate the app

void DialogManager::ShowStarPopup() {
  // Dismissals are not looked at here; they end the prompts only through this flag, which
  // IrgoneRateApp sets.
  if (engine::Preferences::GetInt(KEY_RATED, 0) == 1) return;
  if (_mRateSetting == nullptr || !_mRateSetting->rateDialogPrefab) return;
  engine::Instantiate(_mRateSetting->rateDialogPrefab, Parent());
}

std::string DialogManager::StoreLink() const {
  const std::string& identifier = engine::Application::Identifier();
  switch (StoreUltils::GetAppStore()) {
    case StoreName::GooglePlay:
      return identifier.empty() ? "" : halvick::build::kStoreGooglePlayPrefix + identifier;
    case StoreName::GalaxyStore:
      return identifier.empty() ? "" : halvick::build::kStoreGalaxyStorePrefix + identifier;
    case StoreName::Huawei: {
      // This store's page is built from the authored app id instead of the application identifier,
      // so without a setting asset the link is empty.
      const std::string appId = _mRateSetting != nullptr ? _mRateSetting->huaweiAppID : "";
      return appId.empty() ? "" : halvick::build::kStoreHuaweiPrefix + appId;
    }
    default:
      return "";
  }
}

void DialogManager::RequestAppReview(int starNumber) {
  // Used when no asset was loaded: the class defaults then apply, a threshold of 3 and 10 counted
  // dismissals.
  const RateAppSetting defaults;
  const RateAppSetting& setting = _mRateSetting != nullptr ? *_mRateSetting : defaults;
  // Keeps an authored value within the star range. With 3, three stars count as low and four go on
  // to the store; 0 becomes 1, so a single star is still low; 9 becomes 5, which no rating up to
  // five exceeds.
  const int threshold = std::clamp(setting.minStarToOpenStore, kMinStars, kMaxStars);
  const std::string link = StoreLink();
  // A rating equal to the threshold counts as low.
  if (threshold >= starNumber) {
    IrgoneRateApp();
    return;
  }
  if (link.empty()) return;  // no page for this store: nothing is recorded
  engine::Application::OpenURL(link);
  // Reached only after a page was opened, and from then on ShowStarPopup returns at its first
  // check.
  engine::Preferences::SetInt(KEY_RATED, 1);
  engine::Preferences::Save();
}

void DialogManager::IrgoneRateApp() {
  const RateAppSetting defaults;
  const int maximum = (_mRateSetting != nullptr ? *_mRateSetting : defaults).maxIrgoneNumber;
  const int count = engine::Preferences::GetInt(KEY_RATE_IRGONE_COUNT, 0);
  // With a maximum of 10, ten dismissals raise the count from 0 to 10; the eleventh finds 10 < 10
  // false and sets the flag instead.
  if (count < maximum) {
    engine::Preferences::SetInt(KEY_RATE_IRGONE_COUNT, count + 1);
  } else {
    engine::Preferences::SetInt(KEY_RATED, 1);
  }
  // One save serves both branches, so neither the count nor the flag waits for a later save.
  engine::Preferences::Save();
}

void DialogManager::OpenAppStore() {
  const std::string link = StoreLink();
  // Unlike RequestAppReview, this leaves the rated flag alone, so a visit to the store from here
  // does not end the prompts.
  if (!link.empty()) engine::Application::OpenURL(link);
}

// [SECTION] Popups

void DialogManager::ShowInfoPopup(std::string_view title, std::string_view message,
                                  std::string_view positiveButtonText, std::function<void()> positiveAction,
                                  std::string_view /*negativeButtonText*/, std::function<void()> negativeAction) {
  // A popup still open is given the new texts instead of a second one being made. The reference is
  // empty once the popup has closed, and the next call then makes a new one.
  if (_mInfoPopup == nullptr && _mRateSetting != nullptr) {
    _mInfoPopup = MakePopup<UIInfoPopup>(_mRateSetting->infoPopup, Parent(), "infoPopup");
  }
  if (UIInfoPopup* popup = _mInfoPopup.get()) popup->SetText(title, message, positiveButtonText);
  _mPositiveBtnAction = std::move(positiveAction);
  _mNegativeBtnAction = std::move(negativeAction);
}

void DialogManager::ShowConfirmPopup(std::string_view title, std::string_view message,
                                     std::string_view positiveButtonText, std::function<void()> positiveAction,
                                     std::string_view negativeButtonText, std::function<void()> negativeAction) {
  // Follows the same steps as ShowInfoPopup but with its own reference, so an info popup and a
  // confirm popup can be open together.
  if (_mConfirmPopup == nullptr && _mRateSetting != nullptr) {
    _mConfirmPopup = MakePopup<UIConfirmPopup>(_mRateSetting->confirmPopup, Parent(), "confirmPopup");
  }
  if (UIConfirmPopup* popup = _mConfirmPopup.get()) popup->SetText(title, message, positiveButtonText, negativeButtonText);
  _mPositiveBtnAction = std::move(positiveAction);
  _mNegativeBtnAction = std::move(negativeAction);
}

// A copy runs, since an action may show a popup that replaces the remembered ones.
void DialogManager::PositiveButtonClick() {
  // An empty function tests false, so a button without an action does nothing here. The stored
  // action is not cleared by running it.
  if (std::function<void()> action = _mPositiveBtnAction) action();
}

void DialogManager::NegativeButtonClick() {
  if (std::function<void()> action = _mNegativeBtnAction) action();
}

}  // namespace Tobrenn::RateApp
