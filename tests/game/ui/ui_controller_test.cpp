// The HUD: the main-menu and in-play switch, the coin counter and shop
// badge, floating texts and flying coins, and the shop scene loaded on top.
#include "game/ui/ui_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "tests/game/ui/hud_fixture.h"

namespace {

using UIControllerTest = halvick::test::HudTest;

// [SECTION] Main menu and play

TEST_F(UIControllerTest, MenuButtonsSlideOutForPlayAndBackForTheMenu) {
  PlaceGame(7);
  hud.shopBtn->SetAnchoredPosition({0.0f, 300.0f});
  hud.removeAdsButton->SetAnchoredPosition({0.0f, 150.0f});

  game->StartGame();  // the first touch
  EXPECT_FALSE(hud.levelPanel->gameObject()->activeSelf());
  EXPECT_TRUE(hud.distancePanel->gameObject()->activeSelf());
  EXPECT_FALSE(hud.settingButton->gameObject()->activeSelf());
  engine().StepSeconds(0.15);
  EXPECT_LT(hud.shopBtn->anchoredPosition().x, -100.0f);  // out-quad: past half way at half time
  EXPECT_GT(hud.shopBtn->anchoredPosition().x, -200.0f);
  engine().StepSeconds(0.16);
  for (engine::RectTransform* button : {hud.shopBtn, hud.removeAdsButton}) {
    EXPECT_FLOAT_EQ(button->anchoredPosition().x, -200.0f) << button->gameObject()->name();
  }
  EXPECT_FLOAT_EQ(hud.shopBtn->anchoredPosition().y, 300.0f);

  hud.controller->ShowMainMenu();
  EXPECT_TRUE(hud.levelPanel->gameObject()->activeSelf());
  EXPECT_FALSE(hud.distancePanel->gameObject()->activeSelf());
  EXPECT_TRUE(hud.settingButton->gameObject()->activeSelf());
  engine().StepSeconds(0.31);
  for (engine::RectTransform* button : {hud.shopBtn, hud.removeAdsButton}) {
    EXPECT_FLOAT_EQ(button->anchoredPosition().x, 0.0f) << button->gameObject()->name();
  }
}

TEST_F(UIControllerTest, StartUpHidesTheInPlayPanelAndShowsTheBalance) {
  PlaceGame(2, 4321);
  EXPECT_FALSE(hud.distancePanel->gameObject()->activeSelf());
  EXPECT_EQ(hud.coinText->text(), "4321");
  hud.controller->CompletePercent(0.25f);
  EXPECT_FLOAT_EQ(hud.completePercent->value(), 0.25f);
  hud.controller->ShowGuidePanel(false);
  EXPECT_FALSE(hud.guidePanel->gameObject()->activeSelf());
}

struct LabelCase {
  int level;
  float size;
};

class UIControllerLevelLabel : public UIControllerTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(UIControllerLevelLabel, IsSmallerFromLevelOneHundred) {
  PlaceGame(GetParam().level);
  game->StartGame();
  EXPECT_EQ(hud.currentLevelText->text(), std::to_string(GetParam().level));
  EXPECT_FLOAT_EQ(hud.currentLevelText->fontSize(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Levels, UIControllerLevelLabel, ::testing::Values(LabelCase{99, 48.0f}, LabelCase{100, 40.0f}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// [SECTION] Coin balance

TEST_F(UIControllerTest, ShopBadgeNeedsMoreThanTheItemPrice) {
  PlaceGame(1);
  struct Case {
    int balance;
    bool badge;
  };
  for (const Case& c : {Case{5000, false}, Case{5001, true}, Case{4999, false}}) {
    SetBalance(c.balance);
    hud.controller->ShowCoin();
    EXPECT_EQ(hud.coinText->text(), std::to_string(c.balance));
    EXPECT_EQ(hud.notificationGroup->gameObject()->activeSelf(), c.badge) << c.balance;
  }
}

TEST(UIControllerCounter, GeneralFormatOfASinglePrecisionNumber) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c : {Case{0.0f, "0"}, Case{123.0f, "123"}, Case{9999999.0f, "9999999"},
                        Case{12345678.0f, "1.234568E+07"}, Case{0.5f, "0.5"}}) {
    EXPECT_EQ(UIController::FormatCounter(c.value), c.text);
  }
}

// [SECTION] Floating texts and flying coins

TEST_F(UIControllerTest, FloatingTextGrowsShrinksAndIsDestroyedWhenItsTweenEnds) {
  PlaceGame(1);
  hud.controller->ShowPopupText({300.0f, 400.0f});
  ASSERT_EQ(PopupsNamed("Popup Text"), 1);
  engine::RectTransform* text = hud.popupCanvas->transform()->Find("Popup Text")->GetComponent<engine::RectTransform>();
  engine::Ref<engine::GameObject> object(text->gameObject());
  // Screen pixels land on the popup canvas in canvas units (the test screen is 540 x 960: half the reference).
  EXPECT_EQ(text->anchoredPosition(), glm::vec2(600.0f, 800.0f));

  engine().StepSeconds(0.25);
  EXPECT_NEAR(text->transform()->localScale().x, 1.5f, 0.02f);
  engine().StepSeconds(0.45);
  ASSERT_NE(object, nullptr);
  EXPECT_LT(text->transform()->localScale().x, 0.1f);
  engine().StepSeconds(0.1);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(PopupsNamed("Popup Text"), 0);
}

TEST_F(UIControllerTest, ThreeCoinsFlyAtOnceAndTheCounterStepsByThreeAtOnce) {
  PlaceGame(1, 120);
  const glm::vec2 from{540.0f, 600.0f};
  for (int i = 0; i < 3; ++i) hud.controller->ShowCoinPickup(from);
  EXPECT_EQ(hud.coinText->text(), "123");
  EXPECT_FLOAT_EQ(hud.controller->coinCollectedCache, 123.0f);
  ASSERT_EQ(PopupsNamed("Popup Coin"), 3);

  std::vector<engine::Ref<engine::GameObject>> coins;
  for (const auto& child : hud.popupCanvas->gameObject()->children()) {
    if (child->name() == "Popup Coin") coins.emplace_back(child.get());
  }
  engine().StepSeconds(0.5);
  const glm::vec2 target = hud.controller->CoinTargetPosition();
  const glm::vec2 start = from * 2.0f;  // screen pixels to canvas units on the 540 x 960 test screen
  const glm::vec2 expected = start + (target - start) * 0.75f;  // out-quad at half time
  for (const auto& coin : coins) {
    ASSERT_NE(coin, nullptr);
    const glm::vec2 at = coin->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(at.x, expected.x, 8.0f);
    EXPECT_NEAR(at.y, expected.y, 8.0f);
  }
  engine().StepSeconds(0.55);
  for (const auto& coin : coins) EXPECT_EQ(coin, nullptr);
  EXPECT_EQ(hud.coinText->text(), "123");  // the counter did not move again

  hud.controller->ShowMainMenu();  // the next level counts from the stored balance
  hud.controller->ShowCoinPickup(from);
  EXPECT_EQ(hud.coinText->text(), "121");
}

// [SECTION] Shop

class UIControllerShopTest : public UIControllerTest {
 protected:
  void SetUp() override {
    UIControllerTest::SetUp();
    // An empty stand-in of the shop scene.
    engine().scenes().SetSceneSource([](std::string_view name) -> engine::SceneManager::SceneBuilder {
      if (name != "Shop") return {};
      return [](engine::Scene&, std::string&) { return true; };
    });
  }
};

TEST_F(UIControllerShopTest, ShopButtonLoadsTheShopOverThePlaySceneOnceItReachesNinetyPercent) {
  PlaceGame(1);
  engine::Scene* play = engine().scenes().activeScene();
  hud.shopBtn->GetComponent<engine::Button>()->Press();  // a click
  EXPECT_EQ(engine().scenes().GetSceneByName("Shop"), nullptr);   // built at the end of the frame
  Step();
  engine::Scene* shop = engine().scenes().GetSceneByName("Shop");
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->isLoaded());  // held at 0.9
  Step();
  EXPECT_TRUE(shop->isLoaded());
  EXPECT_EQ(engine().scenes().GetSceneByName(play->name()), play);  // still open underneath
  EXPECT_NE(hud.controller, nullptr);
  Step(5);  // the routine goes on waiting a frame at a time
  EXPECT_EQ(engine().scenes().GetSceneByName("Shop"), shop);
}

}  // namespace
