// The level finish panel, made from its template (content/UI/FinishPanel.json)
// with sprites of the test's own: what a win and a failure show, the button
// and title animations, and the next, retry and skip buttons reaching the game
// controller. Fixed-step frames, the engine's fixed seed.
#include "game/ui/ui_finish.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/recording_vibrator.h"
#include "engine/platform/vibration.h"
#include "engine/prefs/preferences.h"
#include "engine/resource/engine_components.h"
#include "engine/resource/instantiate.h"
#include "engine/resource/resources.h"
#include "engine/resource/template.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_objects.h"
#include "game/data/database_loader.h"
#include "game/foundation/placeholder_calls.h"
#include "game/level/game_controller.h"
#include "game/services/ads_button_state.h"
#include "game/services/ads_manager.h"
#include "game/services/services_components.h"
#include "game/ui/finish_components.h"
#include "game/ui/ui_overlay_manager.h"
#include "tests/game/level/level_content_fixture.h"
#include "tests/game/player/player_controller_probe.h"
#include "tests/support/catalogue.h"
#include "tests/support/platform_fixture.h"

namespace {

using engine::RectTransform;

// Show and StepTo drive the panel alone. PlacePlayScene and FinishLevel instead put a running game
// around it, so that the buttons have a controller to reach. Tests use one pair or the other.
class UIFinishTest : public testing_support::PlatformTest {
 protected:
  UIFinishTest() : PlatformTest({.recordVibration = true}) {}
  void SetUp() override {
    PlatformTest::SetUp();
    levels_.Use();
    testing_support::LoadShippedTexts();
    engine::RegisterEngineComponents();
    RegisterFinishComponents();
    RegisterServicesComponents();
    // Copies the shipped template into the test's own content folder, where LoadTemplate finds it,
    // so the tests follow changes made to the real panel.
    std::ifstream file(std::filesystem::path(HALVICK_CONTENT_DIR) / "UI/FinishPanel.json");
    std::stringstream text;
    text << file.rdbuf();
    levels_.WriteFile("UI/FinishPanel.json", text.str());
    levels_.WriteLevels(5);
    for (const char* path : {"Sprite/Button/Green", "Sprite/Button/Orange", "Sprite/Sunburst", "Sprite/Star",
                             "Sprite/Coin"}) {
      engine::Resources::Provide(path, engine::MakeSprite(path, engine::Image()));
    }
    canvas_ = engine::CreateCanvas("Overlay Canvas");
    engine::GameObject* object =
        engine::Instantiate(engine::Resources::LoadTemplate("UI/FinishPanel"), canvas_->transform());
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
    // panel.
    ASSERT_NE(object, nullptr);
    // Show therefore has to activate the panel itself, which the win test checks.
    object->SetActive(false);  // hidden at start-up
    panel = object->GetComponent<UIFinish>();
  }
  static float Scale(const engine::Ref<RectTransform>& widget) { return widget->transform()->localScale().x; }
  static float Y(const engine::Ref<RectTransform>& widget) { return widget->anchoredPosition().y; }
  // Steps whole frames until `at` seconds of game time after the last Show
  // (the panel's tweens count the frame after Show in full).
  void StepTo(double at) { engine().StepSeconds(shownAt_ + at - engine::Time::GameTime()); }
  void Show(bool isWin, int coins, int multiplier) {
    panel->Show(isWin, coins, multiplier);
    shownAt_ = engine::Time::GameTime();
  }

  // The play scene around the panel: save data, player, controller, ads and
  // overlays, started by one frame at the saved level.
  GameController* PlacePlayScene(int savedLevel) {
    loader_ = testing_support::PlaceLoader();
    // Saved before the controller exists, because the controller takes its starting level from the
    // save data.
    loader_->PlayerData().SetCurrentLevel(savedLevel);

    engine::AdSettings ads;
    ads.placements = {{"Skip_Level_Reward", "Skip", 1}};
    engine::AdNetwork::Current().SetSettings(ads);
    engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    // Links the panel under test to the overlays, so that the end of a level opens this one.
    UIOverlayManager::Instance()->finishPanel = panel;

    player_ = engine::GameObject::Create("Player")->AddComponent<PlayerController>();
    auto* object = engine::GameObject::Create("GameController");
    // Kept inactive while the controller is added, so that its player and road texture are set
    // before it wakes. The Step after activation then starts it.
    object->SetActive(false);
    controller_ = object->AddComponent<GameController>();
    controller_->player = player_;
    controller_->roadTextures.push_back(engine::Texture::Create("Road", engine::Image()));
    object->SetActive(true);
    Step();
    return controller_;
  }

  // Ends the level and waits for the finish panel.
  void FinishLevel(bool win) {
    controller_->StartGame();
    // Counts other than zero, so that a later CoinCollected of 0 proves a reset.
    PlayerControllerProbe::SetCounts(*player_, 10, 3);
    controller_->FinishGame(win);
    // The panel opens some time after the level ends, and this wait covers that delay.
    engine().StepSeconds(2.05);
    ASSERT_TRUE(panel->gameObject()->activeSelf());
  }

  // Joins the calls logged from index `mark` onwards with single spaces. With A, B, C logged and a
  // mark of 1 the result is "B C"; with nothing new it is empty. Take the mark from the size of
  // the log just before the action to be observed.
  std::string CallsSince(size_t mark) const {
    std::string out;
    const auto& calls = PlaceholderCalls::Calls();
    for (size_t i = mark; i < calls.size(); ++i) out += (out.empty() ? "" : " ") + calls[i];
    return out;
  }

  // Presses the component directly, without a touch position, so a button still at scale zero can
  // be clicked. Retry is in that state right after FinishLevel, as it starts to grow 2.75 s after
  // the panel opens.
  static void Click(const engine::Ref<RectTransform>& button) {
    button->GetComponent<engine::Button>()->Press();
  }

  UIFinish* panel = nullptr;
  // This and the two pointers below stay null until PlacePlayScene is called.
  GameController* controller_ = nullptr;
  DatabaseLoader* loader_ = nullptr;
  PlayerController* player_ = nullptr;

 private:
  halvick::test::LevelContentFolder levels_;
  engine::Canvas* canvas_ = nullptr;
  // Set by the Show helper alone. A panel opened through FinishLevel does not update it, so StepTo
  // does not fit those tests.
  double shownAt_ = 0.0;
};

// [SECTION] Template

TEST_F(UIFinishTest, TemplateSetsEveryFieldAndKnownTerms) {
  for (const auto* ref : {&panel->winGroup, &panel->failGroup, &panel->failText, &panel->nextButton,
                          &panel->skipButton, &panel->retryButton}) {
    EXPECT_NE(*ref, nullptr);
  }
  ASSERT_NE(panel->coinText, nullptr);
  ASSERT_NE(panel->multiplierText, nullptr);
  ASSERT_NE(panel->winText, nullptr);
  EXPECT_NE(panel->skipButton->GetComponent<AdsButtonState>(), nullptr);
  for (const auto* button : {&panel->nextButton, &panel->skipButton, &panel->retryButton}) {
    EXPECT_NE((*button)->GetComponent<engine::Button>(), nullptr);
  }
  ASSERT_FALSE(panel->winMessageKey.empty());
  // Gathers the praise keys, which are drawn at run time, together with the terms set on the text
  // widgets, so that one loop can look them all up.
  std::set<std::string> terms(panel->winMessageKey.begin(), panel->winMessageKey.end());
  std::vector<engine::Text*> texts;
  // The panel is still hidden here, so the search has to include inactive objects.
  panel->gameObject()->GetComponentsInChildren(texts, true);
  for (engine::Text* text : texts) {
    if (text->HasTerm()) terms.insert(text->term());
  }
  EXPECT_TRUE(terms.contains("m_multiplier"));
  EXPECT_TRUE(terms.contains("h_fail"));
  for (const std::string& term : terms) EXPECT_TRUE(engine::Localization::Has(term)) << term;
}

// [SECTION] Won level

TEST_F(UIFinishTest, WinShowsCoinsTimesMultiplierAndFillsParam) {
  Show(true, 37, 4);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(panel->winGroup->gameObject()->activeSelf());
  EXPECT_FALSE(panel->failGroup->gameObject()->activeSelf());
  // 37 coins times 4.
  EXPECT_EQ(panel->coinText->text(), "148");
  EXPECT_EQ(panel->multiplierText->term(), "m_multiplier");
  EXPECT_EQ(panel->multiplierText->text(), "Bonus x4");
  // The text is rebuilt in the new language, and the multiplier must be filled in again: no
  // placeholder left, and the 4 still there.
  engine::Localization::SetLanguage("de");
  EXPECT_EQ(panel->multiplierText->text().find("{PARAM}"), std::string::npos);
  EXPECT_NE(panel->multiplierText->text().find('4'), std::string::npos);

  // The next button grows from zero; the title drops in from above.
  EXPECT_EQ(Scale(panel->nextButton), 0.0f);
  const float restY = 640.0f;  // the template's place of the title
  engine::Ref<RectTransform> title = panel->winText->GetComponent<RectTransform>();
  EXPECT_EQ(Y(title), UIFinish::kTitleDropStartY);
  StepTo(0.75);
  EXPECT_FLOAT_EQ(Scale(panel->nextButton), 1.0f);
  // Skip belongs to the failed outcome, so it stays at zero after a win.
  EXPECT_EQ(Scale(panel->skipButton), 0.0f);
  StepTo(1.0);
  EXPECT_FLOAT_EQ(Y(title), restY);

  Show(true, 37, 4);
  StepTo(0.3);
  // At 0.3 s the title is still on its way down. If Show took the current position as the resting
  // place, the title would end too high, so the place must come from before the first drop.
  Show(true, 37, 4);  // shown again mid-drop: the title still returns to its place
  StepTo(1.0);
  EXPECT_FLOAT_EQ(Y(title), restY);
}

TEST_F(UIFinishTest, PraiseTermIsDrawnFromTheList) {
  // With one key in the list the draw has one possible result, so term and text can be checked
  // exactly.
  panel->winMessageKey = {"win_3"};
  for (int i = 0; i < 5; ++i) {
    Show(true, 1, 1);
    EXPECT_EQ(panel->winText->term(), "win_3");
    EXPECT_EQ(panel->winText->text(), "Perfect!");
  }
  panel->winMessageKey = {"win_1", "win_2", "win_4"};
  std::set<std::string> seen;
  // With equal chances, 60 draws miss a given one of the three terms with probability (2/3)^60,
  // about 3 in 10^11. The comparison of sets also fails if a term from outside the list turns up.
  for (int i = 0; i < 60; ++i) {
    Show(true, 1, 1);
    seen.insert(panel->winText->term());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"win_1", "win_2", "win_4"}));
}

// [SECTION] Failed level

TEST_F(UIFinishTest, FailGrowsSkipAtOnceAndRetryAfterTheWait) {
  Show(false, 10, 2);
  EXPECT_FALSE(panel->winGroup->gameObject()->activeSelf());
  EXPECT_TRUE(panel->failGroup->gameObject()->activeSelf());
  EXPECT_EQ(Y(panel->failText), UIFinish::kTitleDropStartY);
  EXPECT_EQ(Scale(panel->skipButton), 0.0f);
  EXPECT_EQ(Scale(panel->retryButton), 0.0f);

  // One frame is enough to see that skip has no delay before it grows.
  Step();
  EXPECT_GT(Scale(panel->skipButton), 0.0f);  // at once
  StepTo(0.75);
  EXPECT_FLOAT_EQ(Scale(panel->skipButton), 1.0f);
  // Retry starts at 2.75 s, so 2.73 and 2.80 lie just on either side of that moment. By 3.5 s,
  // another 0.75 s later, it has reached full size.
  StepTo(2.73);
  EXPECT_EQ(Scale(panel->retryButton), 0.0f);  // 0.75 s plus 2.0 s
  StepTo(2.80);
  EXPECT_GT(Scale(panel->retryButton), 0.0f);
  StepTo(3.5);
  EXPECT_FLOAT_EQ(Scale(panel->retryButton), 1.0f);
  EXPECT_EQ(Scale(panel->nextButton), 0.0f);  // not this outcome's
  EXPECT_FLOAT_EQ(Y(panel->failText), 640.0f);
}

TEST_F(UIFinishTest, ShowingAgainRestartsFromZero) {
  Show(false, 10, 2);
  // Retry has been growing for 0.25 s by now, so the first sequence is stopped part way through.
  StepTo(3.0);
  ASSERT_GT(Scale(panel->retryButton), 0.0f);
  panel->gameObject()->SetActive(false);  // hidden by the next build
  Show(false, 10, 2);
  EXPECT_EQ(Scale(panel->skipButton), 0.0f);
  EXPECT_EQ(Scale(panel->retryButton), 0.0f);
  // A new sequence leaves retry at zero until 2.75 s. Had the first one gone on, it would have
  // finished within 0.5 s of the second Show, and retry would be visible here.
  StepTo(2.5);
  EXPECT_EQ(Scale(panel->retryButton), 0.0f);  // the earlier sequence no longer plays
}

// [SECTION] Buttons

TEST_F(UIFinishTest, SkipAfterALostLevelGoesOnExactlyAsNext) {
  // Wins level 1 and records the calls that next causes, then loses level 2 and expects skip to
  // cause the same ones. The win moves both the current and the saved level to 2; the skip moves
  // just the current one, to 3.
  PlacePlayScene(1);
  FinishLevel(true);
  // Taken after FinishLevel, so calls made while the level was played and ended are left out.
  size_t mark = PlaceholderCalls::Calls().size();
  Click(panel->nextButton);
  const std::string afterNext = CallsSince(mark);
  EXPECT_EQ(player_->CoinCollected(), 0);  // reset for the new build
  EXPECT_EQ(controller_->CurrentLevel(), 2);
  EXPECT_EQ(controller_->state, GameState::None);
  EXPECT_EQ(loader_->PlayerData().CurrentLevel(), 2);

  FinishLevel(false);
  engine::AdNetwork& sdk = engine::AdNetwork::Current();
  mark = PlaceholderCalls::Calls().size();
  Click(panel->skipButton);
  // Confirms that the click opened the video, without which closing it would prove nothing.
  ASSERT_EQ(sdk.showing(), engine::AdShowing::RewardedVideo);
  sdk.CloseAd();  // closed early: nothing changes
  engine().StepSeconds(1.0);
  EXPECT_EQ(CallsSince(mark), "");
  EXPECT_EQ(controller_->CurrentLevel(), 2);
  EXPECT_TRUE(panel->gameObject()->activeSelf());

  Click(panel->skipButton);
  // Lets the video run its full length, which earns the reward that the early close did not.
  engine().StepSeconds(engine::AdNetwork::Current().settings().rewardedVideoLength);
  EXPECT_EQ(CallsSince(mark), afterNext);
  EXPECT_EQ(controller_->CurrentLevel(), 3);
  EXPECT_EQ(controller_->state, GameState::None);
  EXPECT_EQ(loader_->PlayerData().CurrentLevel(), 2);  // the lost level stays the saved one
  EXPECT_EQ(player_->CoinCollected(), 0);
}

TEST_F(UIFinishTest, SkipWithoutAVideoChangesNothing) {
  PlacePlayScene(2);
  // From here the network has no ad to offer, so the click on skip opens nothing.
  engine::AdNetwork::SetNoFill(true);
  FinishLevel(false);
  const size_t mark = PlaceholderCalls::Calls().size();
  Click(panel->skipButton);
  // A long wait, so that a late reaction to the click would also be caught by the checks below.
  engine().StepSeconds(10.0);
  EXPECT_EQ(engine::AdNetwork::Current().showing(), engine::AdShowing::None);
  EXPECT_EQ(CallsSince(mark), "");
  EXPECT_EQ(controller_->CurrentLevel(), 2);
  // Still Finish, where a skip that went through would have left None.
  EXPECT_EQ(controller_->state, GameState::Finish);
}

TEST_F(UIFinishTest, RetryPlaysTheSameLevelAgain) {
  PlacePlayScene(3);
  FinishLevel(false);
  const size_t mark = PlaceholderCalls::Calls().size();
  Click(panel->retryButton);
  // Level 3 was both the saved and the lost level, and retry keeps it, where next and skip add
  // one. The state returns to None as it does for them.
  EXPECT_EQ(controller_->CurrentLevel(), 3);
  EXPECT_EQ(controller_->state, GameState::None);
  EXPECT_EQ(CallsSince(mark), "");  // the same sky and decoration
  EXPECT_EQ(player_->CoinCollected(), 0);  // reset for the rebuild
}

}  // namespace
