// The rate-the-app flow and the popups of the shipped game, tapped where a
// player taps them: the star dialog and its threshold, dismissals, stores
// without a page, the exit question of the back key and the sample purchase
// of the remove-ads button.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_queries.h"
#include "engine/store/sample_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/level/game_controller.h"
#include "game/services/ads_manager.h"
#include "game/services/dialog_manager.h"
#include "game/services/remove_ads.h"
#include "game/services/remove_ads_button.h"
#include "game/services/ui_confirm_popup.h"
#include "game/services/ui_star_rate_dialog.h"
#include "game/ui/ui_controller.h"
#include "halvick/build_settings.h"
#include "tests/game/services/shipped_services_fixture.h"

namespace {

using engine::Preferences;
using Tobrenn::RateApp::DialogManager;
using Tobrenn::RateApp::UIStarRateDialog;

// Drives the rating dialog by taps and judges the outcome by two stored preferences and the
// recorded addresses. A test calls StartShipped first, because the helpers need the running game
// and its DialogManager.
class RateAppFlow : public halvick::test::ShippedServicesTest {
 protected:
  // Returns null when no dialog came up, which is how the tests see that prompting has stopped.
  // The frame stepped in between lets the popup appear before it is looked up.
  UIStarRateDialog* OpenDialog() {
    DialogManager::Instance()->ShowStarPopup();
    Step();
    return engine::FindObjectOfType<UIStarRateDialog>();
  }
  // A missing key reads as 0, so "nothing recorded" and "deleted by ForgetRating" look the same to
  // the tests.
  static int Rated() { return Preferences::GetInt(DialogManager::KEY_RATED, 0); }
  static int Dismissals() { return Preferences::GetInt(DialogManager::KEY_RATE_IRGONE_COUNT, 0); }
  // Both keys have to go between cases: a leftover rated flag would keep the next dialog from
  // opening, and a leftover count would upset the dismissal checks.
  static void ForgetRating() {
    Preferences::DeleteKey(DialogManager::KEY_RATED);
    Preferences::DeleteKey(DialogManager::KEY_RATE_IRGONE_COUNT);
  }
  // Rates with `stars` and submits.
  void Rate(int stars) {
    UIStarRateDialog* dialog = OpenDialog();
    // A failed assertion leaves only this helper; the calling test goes on to its own checks.
    ASSERT_NE(dialog, nullptr);
    // `stars` runs from 1 to 5 while the array starts at 0, so 4 stars tap index 3.
    Tap(dialog->starArray[static_cast<size_t>(stars - 1)].get());
    Tap(dialog->submitButton.get());
  }
  std::string GooglePlayPage() const { return std::string(halvick::build::kStoreGooglePlayPrefix) + "com.test.halvick"; }
};

TEST_F(RateAppFlow, SubmitStaysDisabledUntilAStarIsChosen) {
  StartShipped();
  UIStarRateDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->starArray.size(), 5u);
  EXPECT_FALSE(dialog->submitButton->interactable());
  Tap(dialog->submitButton.get());  // nothing: still open, nothing recorded
  EXPECT_EQ(engine::FindObjectOfType<UIStarRateDialog>(), dialog);
  EXPECT_EQ(Dismissals(), 0);

  // Index 1 is the second star: StarNumber becomes 2, indices 0 and 1 show the active sprite, and
  // 2 to 4 stay normal.
  Tap(dialog->starArray[1].get());
  EXPECT_EQ(dialog->StarNumber(), 2);
  EXPECT_TRUE(dialog->submitButton->interactable());
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(dialog->starArray[i]->sprite(), i <= 1 ? dialog->activeSprite : dialog->normalSprite) << i;
  }
}

TEST_F(RateAppFlow, RatingsAboveTheThresholdOpenTheStorePage) {
  StartShipped();
  // The table below is written for a threshold of 3, which a rating must exceed: 4 opens the
  // store, 3 does not. If the authored setting changes, the test stops here instead of failing
  // case by case.
  ASSERT_EQ(DialogManager::Instance()->RateSetting()->minStarToOpenStore, 3);
  struct Case {
    int stars;
    bool opensStore;
  };
  for (const Case& c : {Case{5, true}, Case{4, true}, Case{3, false}, Case{1, false}}) {
    SCOPED_TRACE(c.stars);
    ForgetRating();
    // The recorder keeps addresses from earlier cases, so each case compares with the count before
    // it. The 4-star case, for instance, goes from 1 to 2.
    const size_t opened = urls_.Opened().size();
    Rate(c.stars);
    EXPECT_EQ(engine::FindObjectOfType<UIStarRateDialog>(), nullptr);  // submitted: gone
    EXPECT_EQ(urls_.Opened().size(), opened + (c.opensStore ? 1 : 0));
    if (c.opensStore) {
      EXPECT_EQ(urls_.Opened().back(), GooglePlayPage());
    }
    EXPECT_EQ(Rated(), c.opensStore ? 1 : 0);
    EXPECT_EQ(Dismissals(), c.opensStore ? 0 : 1);  // a low rating counts as a dismissal
  }
  // Rated: never asked again.
  ForgetRating();
  // The loop ended on a low rating, which leaves the rated flag unset. A fresh 5-star rating sets
  // it, so the next request must give no dialog.
  Rate(5);
  EXPECT_EQ(OpenDialog(), nullptr);
}

TEST_F(RateAppFlow, TheThresholdIsUsedClampedToOneToFive) {
  StartShipped();
  DialogManager* dialogs = DialogManager::Instance();
  struct Case {
    int threshold;
    int stars;
    bool opensStore;
  };
  // Thresholds 0 and -4 act as 1, so 1 star stays below the store and 2 stars reach it. Threshold
  // 9 acts as 5, which no rating can exceed, so even 5 stars count as a dismissal.
  const Case cases[] = {{0, 1, false}, {0, 2, true}, {9, 5, false}, {-4, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.threshold) + " / " + std::to_string(c.stars));
    // Works on a copy, so the setting object the manager already holds is not altered.
    auto setting = std::make_shared<Tobrenn::RateApp::RateAppSetting>(*dialogs->RateSetting());
    setting->minStarToOpenStore = c.threshold;
    dialogs->SetRateSetting(setting);
    ForgetRating();
    // Goes straight to the decision the submit button leads to, without a dialog or any frames.
    dialogs->RequestAppReview(c.stars);
    EXPECT_EQ(Rated(), c.opensStore ? 1 : 0);
    EXPECT_EQ(Dismissals(), c.opensStore ? 0 : 1);
  }
}

TEST_F(RateAppFlow, TheEleventhCloseStopsThePrompts) {
  StartShipped();
  ASSERT_EQ(DialogManager::Instance()->RateSetting()->maxIrgoneNumber, 10);
  // Closes 1 to 10 raise the count to 10 and leave the rated flag at 0. Close 11 leaves the count
  // at 10 and sets the flag, which then blocks the dialog although no store page was opened.
  for (int close = 1; close <= 11; ++close) {
    UIStarRateDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr) << close;
    Tap(dialog->closeButton.get());
    EXPECT_EQ(engine::FindObjectOfType<UIStarRateDialog>(), nullptr) << close;
    EXPECT_EQ(Dismissals(), std::min(close, 10)) << close;
    EXPECT_EQ(Rated(), close == 11 ? 1 : 0) << close;
  }
  EXPECT_EQ(OpenDialog(), nullptr);
  EXPECT_TRUE(urls_.Opened().empty());
}

TEST_F(RateAppFlow, EachStoreGetsItsOwnPageAndOthersNone) {
  StartShipped();
  DialogManager* dialogs = DialogManager::Instance();
  // Only this copy carries the AppGallery identifier, so the same Huawei package can be tried with
  // and without it.
  auto withHuaweiId = std::make_shared<Tobrenn::RateApp::RateAppSetting>(*dialogs->RateSetting());
  withHuaweiId->huaweiAppID = "C104";
  struct Case {
    const char* identifier;
    bool huaweiId;
    std::string page;  // empty: no page, nothing recorded
  };
  const Case cases[] = {
      {"com.x.gsport", false, std::string(halvick::build::kStoreGalaxyStorePrefix) + "com.x.gsport"},
      {"com.x.game.huawei", true, std::string(halvick::build::kStoreHuaweiPrefix) + "C104"},
      {"com.x.game.huawei", false, ""},  // no AppGallery identifier authored
      {"com.x.game.qooapp", false, ""},
      {"com.x.game.migc", false, ""},
  };
  // Taken before the loop because SetRateSetting replaces what RateSetting returns. Without it,
  // the second Huawei case would copy the setting that still holds "C104".
  const auto previous = dialogs->RateSetting();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    // The store is worked out from the package name, so changing the identifier is enough to
    // switch stores within one run. The data folder stays the same.
    engine::Application::Configure({c.identifier, "1.0", "halvick-test", data_.Path()});
    dialogs->SetRateSetting(c.huaweiId ? withHuaweiId : std::make_shared<Tobrenn::RateApp::RateAppSetting>(*previous));
    ForgetRating();
    const size_t opened = urls_.Opened().size();
    Rate(5);
    EXPECT_EQ(urls_.Opened().size(), opened + (c.page.empty() ? 0 : 1));
    if (!c.page.empty()) {
      EXPECT_EQ(urls_.Opened().back(), c.page);
    }
    EXPECT_EQ(Rated(), c.page.empty() ? 0 : 1);  // a store without a page records nothing
    EXPECT_EQ(Dismissals(), 0);
  }
}

TEST_F(RateAppFlow, BackKeyOnTheMenuAsksNoStaysYesSavesAndQuits) {
  StartShipped();
  input_.PressBack();
  Step();
  UIConfirmPopup* popup = engine::FindObjectOfType<UIConfirmPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->title->text(), "Exit");
  EXPECT_EQ(popup->yesButton->text(), "Yes");
  EXPECT_EQ(popup->noButton->text(), "No");
  // noClick is the area to tap; noButton, checked above, is only its label.
  Tap(popup->noClick.get());
  EXPECT_EQ(engine::FindObjectOfType<UIConfirmPopup>(), nullptr);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  EXPECT_EQ(GameController::Instance()->state, GameState::None);  // the tap did not reach the level

  const std::filesystem::path save = data_.Path() / "data.dat";
  // Removing the file first means that finding it at the end proves it was written after this
  // point, not left from start-up.
  std::filesystem::remove(save);
  input_.PressBack();
  Step();
  // Looked up again because the first popup is gone and the old pointer must not be used.
  popup = engine::FindObjectOfType<UIConfirmPopup>();
  ASSERT_NE(popup, nullptr);
  Tap(popup->yesClick.get());
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  engine().SendApplicationQuit();  // what the loop does once the frame ends
  EXPECT_TRUE(std::filesystem::exists(save));
}

TEST_F(RateAppFlow, RemoveAdsIsASamplePurchaseThatEndsBannerAndInterstitials) {
  StartShipped();
  engine().StepSeconds(2.0);  // the sample banner fills
  engine::AdNetwork& network = engine::AdNetwork::Current();
  // Checked up front so that the missing banner at the end is an effect of the purchase and not of
  // a banner that never filled.
  ASSERT_TRUE(network.IsBannerShown());
  UIController* hud = UIController::Instance();
  engine::RectTransform* button = hud->removeAdsButton.get();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->GetComponent<RemoveAdsButton>(), nullptr);

  Tap(button);
  UIConfirmPopup* popup = engine::FindObjectOfType<UIConfirmPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(popup->message->text().find("sample purchase"), std::string::npos) << popup->message->text();
  // Cancelling must leave the button active, since the second attempt below taps it again.
  Tap(popup->noClick.get());  // cancel: nothing bought
  EXPECT_FALSE(RemoveAds::Purchased());
  EXPECT_TRUE(button->gameObject()->activeSelf());

  Tap(button);
  Tap(engine::FindObjectOfType<UIConfirmPopup>()->yesClick.get());
  EXPECT_TRUE(RemoveAds::Purchased());
  EXPECT_FALSE(button->gameObject()->activeSelf());
  Step();
  EXPECT_FALSE(network.IsBannerShown());
  // Interstitials are skipped; rewarded videos stay, the player chooses them.
  network.LoadInterstitial();
  // Gives the requested interstitial the same two seconds the banner had to fill, so a count of 0
  // points to the purchase and not to an ad that was still loading.
  engine().StepSeconds(2.0);
  AdsManager::Instance()->ShowInterstitial();
  Step();
  EXPECT_EQ(network.interstitialsShown(), 0);
  EXPECT_TRUE(AdsManager::Instance()->CoinRewardReady());
  // Kept for the next run.
  Preferences::Close();
  // Reopening the preferences from the same folder stands in for a restart: ownership has to come
  // from what was stored, not from values held in memory.
  Preferences::Open(data_.Path());
  EXPECT_TRUE(engine::SampleStore::IsOwned(RemoveAds::PRODUCT));
}

}  // namespace
