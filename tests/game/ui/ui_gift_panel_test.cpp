// The gift box panel from its shipped template over the shipped play scene, in
// fixed-step game time: boxes popping up, openings, the coin burst paying on
// landing, the again and close buttons, the refill after a rewarded ad; and the
// frame player the boxes use.
#include "game/ui/ui_gift_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_objects.h"
#include "game/data/database_loader.h"
#include "game/game_bootstrap.h"
#include "game/services/ads_manager.h"
#include "game/ui/sprite_animation.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_overlay_manager.h"
#include "tests/game/services/recording_ads_adapter.h"
#include "tests/support/shipped_play_scene_fixture.h"

namespace {

constexpr double kAllBoxesUp = 1.85;       // nine boxes 0.2 s apart: taps count from 1.8 s
constexpr double kOpening = 10.0 / 30.0;   // ten frames at 30 a second
constexpr double kBurst = 1.7;             // eight coins, 0.1 s apart, 1.0 s each

class GiftPanelTest : public testing_support::ShippedPlaySceneTest {
 protected:
  void SetUp() override {
    ShippedPlaySceneTest::SetUp();
    if (HasFatalFailure()) return;
    // A recording adapter in place of the ad service: the test pays rewards itself.
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ads->adAdapter = std::make_unique<halvick::test::RecordingAdsAdapter>([](const std::string&) {});
  }

  UIGiftPanel* OpenPanel(int balance = 1000) {
    loader->PlayerData().IncrementCoin(SafeInt(balance - loader->PlayerData().Coin()));
    UIOverlayManager::Instance()->ShowGiftPanel();
    UIGiftPanel* panel = engine::FindObjectOfType<UIGiftPanel>();
    EXPECT_NE(panel, nullptr);
    Step();  // its start step
    return panel;
  }

  // Boxes 0 and 1 opened, their openings just over (the again button showing).
  UIGiftPanel* OpenPanelWithTwoBoxesOpened() {
    UIGiftPanel* panel = OpenPanel();
    engine().StepSeconds(kAllBoxesUp);
    TapBox(*panel, 0);
    TapBox(*panel, 1);
    engine().StepSeconds(kOpening + 0.05);
    return panel;
  }

  engine::GameObject* Box(const UIGiftPanel& panel, int i) const {
    return panel.gridContent->gameObject()->children()[static_cast<size_t>(i)].get();
  }
  // A tap that reaches the box's click (its squash is the button's own test).
  void TapBox(const UIGiftPanel& panel, int i) { Box(panel, i)->GetComponent<engine::Button>()->Press(); }

  bool Shown(const engine::Ref<engine::RectTransform>& widget) const {
    return widget != nullptr && widget->gameObject()->activeSelf();
  }
  int Coin() const { return loader->PlayerData().Coin(); }
  std::string Label(const UIGiftPanel& panel) const { return panel.coinText->text(); }
  halvick::test::RecordingAdsAdapter& Ads() {
    return static_cast<halvick::test::RecordingAdsAdapter&>(*AdsManager::Instance()->adAdapter);
  }
  int Markers(const UIGiftPanel& panel) const {
    return static_cast<int>(panel.clampedContent->gameObject()->children().size());
  }

};

TEST_F(GiftPanelTest, BoxesPopUpWithValuesOfTheTableAndThreeOpeningsPayBetween150And300) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    UIGiftPanel* panel = OpenPanel();
    EXPECT_TRUE(panel->IsLoading());
    TapBox(*panel, 0);  // still popping up: ignored
    EXPECT_EQ(panel->OpenNumber(), 0);
    engine().StepSeconds(kAllBoxesUp);
    ASSERT_FALSE(panel->IsLoading());
    for (int i = 0; i < UIGiftPanel::kBoxCount; ++i) {
      EXPECT_TRUE(Box(*panel, i)->activeSelf());
      EXPECT_FLOAT_EQ(Box(*panel, i)->transform()->localScale().x, 1.0f);
      EXPECT_NE(std::find(UIGiftPanel::GIFT_DATA.begin(), UIGiftPanel::GIFT_DATA.end(), panel->GiftValue(i)),
                UIGiftPanel::GIFT_DATA.end())
          << panel->GiftValue(i);
    }
    const int before = Coin();
    const int expected = panel->GiftValue(2) + panel->GiftValue(4) + panel->GiftValue(8);
    for (int box : {2, 4, 8}) TapBox(*panel, box);
    engine().StepSeconds(kOpening + kBurst + 0.1);
    EXPECT_EQ(Coin() - before, expected);
    EXPECT_GE(expected, 150);
    EXPECT_LE(expected, 300);
    EXPECT_EQ(Markers(*panel), 3);
    EXPECT_EQ(loader->PlayerData().LastGiftBoxIndex(), 1);  // the level of the shipped start
    panel->Close();
    Step();
  }
}

TEST_F(GiftPanelTest, SecondOpeningBringsThePulsingAgainButtonAndTheCloseButtonThreeSecondsLater) {
  UIGiftPanel* panel = OpenPanel();
  engine().StepSeconds(kAllBoxesUp);
  TapBox(*panel, 0);
  TapBox(*panel, 0);  // an opened box: ignored
  EXPECT_EQ(panel->OpenNumber(), 1);
  engine().StepSeconds(kOpening + kBurst + 5.0);
  EXPECT_FALSE(Shown(panel->againButton));
  EXPECT_FALSE(Shown(panel->closeButton)) << "no way out before two openings";

  TapBox(*panel, 1);
  engine().StepSeconds(kOpening + 0.05);
  ASSERT_TRUE(Shown(panel->againButton));
  EXPECT_FALSE(Shown(panel->closeButton));
  // The pulse: 1.1 to 0.9 over 1.5 s and back.
  engine::Transform* again = panel->againButton->transform();
  engine().StepSeconds(1.5);
  EXPECT_NEAR(again->localScale().x, 0.9f, 0.02f);
  engine().StepSeconds(1.4);
  EXPECT_FALSE(Shown(panel->closeButton));
  engine().StepSeconds(0.1);  // 3.0 s after the opening completed
  EXPECT_TRUE(Shown(panel->closeButton));
  EXPECT_NEAR(again->localScale().x, 1.1f, 0.02f);

  // A third box still opens; a fourth tap is ignored.
  TapBox(*panel, 2);
  TapBox(*panel, 3);
  EXPECT_EQ(panel->OpenNumber(), 3);
  engine().StepSeconds(kOpening + 0.05);
  EXPECT_FALSE(Box(*panel, 2)->activeSelf());
  EXPECT_TRUE(Box(*panel, 3)->activeSelf());

  panel->closeButton->GetComponent<engine::Button>()->Press();
  engine().StepSeconds(0.3);  // the close button squashes first
  EXPECT_EQ(engine::FindObjectOfType<UIGiftPanel>(), nullptr);
}

TEST_F(GiftPanelTest, RefillAfterTheRewardShowsOnlyTheCloseButtonTwoSecondsAfterTheSecondOpening) {
  UIGiftPanel* panel = OpenPanelWithTwoBoxesOpened();
  ASSERT_TRUE(Shown(panel->againButton));

  panel->AgainButtonClick();
  ASSERT_TRUE(Ads().lastReward);
  Ads().lastReward("Skip", 1);
  EXPECT_TRUE(panel->OpenAgain());
  EXPECT_FALSE(Shown(panel->againButton));
  EXPECT_FALSE(panel->AgainPulse().IsActive());
  EXPECT_EQ(panel->OpenNumber(), 0);
  engine().StepSeconds(kBurst);  // the first filling's coins land; its markers went with the refill
  EXPECT_EQ(Markers(*panel), 0);
  engine().StepSeconds(kAllBoxesUp - kBurst + 0.3);
  ASSERT_FALSE(panel->IsLoading());

  TapBox(*panel, 5);
  TapBox(*panel, 6);
  engine().StepSeconds(kOpening + 1.9);
  EXPECT_FALSE(Shown(panel->againButton));
  EXPECT_FALSE(Shown(panel->closeButton));
  engine().StepSeconds(0.2);
  EXPECT_TRUE(Shown(panel->closeButton));
  EXPECT_FALSE(Shown(panel->againButton)) << "one refill per panel";
}

TEST_F(GiftPanelTest, NoRewardChangesNothingAndTheCloseButtonStillShowsOnTime) {
  UIGiftPanel* panel = OpenPanelWithTwoBoxesOpened();
  panel->AgainButtonClick();  // the video is never watched to its end
  engine().StepSeconds(3.0);
  EXPECT_FALSE(panel->OpenAgain());
  EXPECT_TRUE(Shown(panel->againButton));
  EXPECT_TRUE(Shown(panel->closeButton));
}

TEST_F(GiftPanelTest, BalanceChangesWhenTheCoinsLandNotOnTheTap) {
  UIGiftPanel* panel = OpenPanel(500);
  engine().StepSeconds(kAllBoxesUp);
  EXPECT_EQ(Label(*panel), "500");
  TapBox(*panel, 4);
  const int value = panel->GiftValue(4);
  engine().StepSeconds(kOpening + 0.05);
  EXPECT_EQ(Label(*panel), "500");
  EXPECT_EQ(Coin(), 500);
  // Eight coins fly on the HUD's popup canvas.
  UIController* hud = UIController::Instance();
  EXPECT_EQ(hud->PopupCanvas()->childCount(), 1 + UIGiftPanel::kBurstCoins);  // the coin target and the coins
  engine().StepSeconds(kBurst - 0.15);
  EXPECT_EQ(Label(*panel), "500");
  engine().StepSeconds(0.15);
  EXPECT_EQ(Label(*panel), std::to_string(500 + value));
  EXPECT_EQ(Coin(), 500 + value);
  Step();
  EXPECT_EQ(hud->PopupCanvas()->childCount(), 1);
  // The marker shows the value where the box was.
  ASSERT_EQ(Markers(*panel), 1);
  const engine::GameObject* marker = panel->clampedContent->gameObject()->children()[0].get();
  EXPECT_EQ(marker->GetComponentInChildren<engine::Text>()->text(), std::to_string(value));
  EXPECT_EQ(marker->GetComponent<engine::RectTransform>()->anchoredPosition(),
            Box(*panel, 4)->GetComponent<engine::RectTransform>()->anchoredPosition());
}

TEST_F(GiftPanelTest, ClosedBeforeTheCoinsLandTheAwardStillArrivesAndTheHudShowsIt) {
  UIGiftPanel* panel = OpenPanel(500);
  engine().StepSeconds(kAllBoxesUp);
  TapBox(*panel, 0);
  TapBox(*panel, 1);
  const int value = panel->GiftValue(0) + panel->GiftValue(1);
  engine().StepSeconds(kOpening + 0.05);
  panel->Close();
  Step();
  EXPECT_EQ(engine::FindObjectOfType<UIGiftPanel>(), nullptr);
  engine().StepSeconds(kBurst);
  EXPECT_EQ(Coin(), 500 + value);
  UIController* hud = UIController::Instance();
  EXPECT_EQ(hud->PopupCanvas()->childCount(), 1);
  hud->ShowCoin();
  EXPECT_EQ(hud->coinText->text(), std::to_string(500 + value));
}

// [SECTION] Frame player

class SpriteAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Options o;
    o.fixedDelta = 1.0f / 240.0f;  // ten frames of the engine per frame of 24 a second
    engine_ = std::make_unique<engine::Engine>(o);
    image = engine::CreateUiObject("Box", engine::CreateCanvas()->GetComponent<engine::RectTransform>())
                ->gameObject()
                ->AddComponent<engine::UiImage>();
    anim = image->gameObject()->AddComponent<SpriteAnimation>();
    auto sprites = std::make_shared<std::vector<engine::SpritePtr>>();
    for (int i = 0; i < 12; ++i) sprites->push_back(std::make_shared<engine::Sprite>());
    frames = sprites;
  }
  // The index of the frame shown.
  int Shown() const {
    return static_cast<int>(std::find(frames->begin(), frames->end(), image->sprite()) - frames->begin());
  }

  std::unique_ptr<engine::Engine> engine_;
  engine::UiImage* image = nullptr;
  SpriteAnimation* anim = nullptr;
  SpriteFrames frames;
};

TEST_F(SpriteAnimationTest, LoopOfTwelveAtTwentyFourShowsEachFrameForOneIntervalAndWraps) {
  anim->Play(frames, 24.0f, nullptr);
  std::vector<int> seen;
  for (int tick = 0; tick < 150; ++tick) {  // 150 / 240 s: frames 0 .. 14
    if (tick % 10 == 5) seen.push_back(Shown());
    engine_->Step();
  }
  std::vector<int> expected;
  for (int k = 0; k < 15; ++k) expected.push_back(k % 12);
  EXPECT_EQ(seen, expected);  // ... 10, 11, 0, 1, 2
}

TEST_F(SpriteAnimationTest, OneShotKeepsTheLastFrameAndCompletesAfterItsInterval) {
  int completed = 0;
  anim->isLoop = false;
  anim->Play(frames, 24.0f, [&] { ++completed; });
  engine_->StepSeconds(11.5 / 24.0);
  EXPECT_EQ(Shown(), 11);
  EXPECT_EQ(completed, 0);
  engine_->StepSeconds(1.0 / 24.0);
  EXPECT_EQ(completed, 1);
  engine_->StepSeconds(1.0);
  EXPECT_EQ(Shown(), 11);
  EXPECT_EQ(completed, 1);
  // Playing again from the callback's owner starts from the first frame.
  anim->isLoop = true;
  anim->Play(frames, 24.0f, nullptr);
  EXPECT_EQ(Shown(), 0);
}

}  // namespace
