// The shop screen in the shipped shop scene over the shipped play scene:
// opening, the unlock button's state, the roulette and its sweeps, payment,
// free coins, the open tab during a roulette, and what closing hands over.
#include "game/shop/ui_shop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/core/random.h"
#include "engine/render/skid_marks.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_controller.h"
#include "game/shop/character_spawner.h"
#include "tests/game/shop/shop_fixture.h"

namespace {

using halvick::test::ShopTest;
using UIShopTest = ShopTest;

int OwnedCount(const std::vector<ItemInfo>& items) {
  int n = 0;
  for (const ItemInfo& item : items) n += item.Unlocked() ? 1 : 0;
  return n;
}

// [SECTION] Opening and the unlock button

TEST_F(UIShopTest, OpeningShowsBalancePreviewAndTheCubeGridOnly) {
  SetCoin(1234);
  UIShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->coinText->text(), "1234 coins");
  EXPECT_EQ(shop->priceText->text(), "Unlock 5000");
  EXPECT_TRUE(shop->cubePage->IsGenerated());
  EXPECT_FALSE(shop->characterPage->IsGenerated());  // built when its tab is first shown
  EXPECT_EQ(SelectedCells(*shop->cubePage), std::vector<int>{0});
  EXPECT_TRUE(shop->unlockButton->IsInteractable());  // locked cubes on the page

  CharacterSpawner* stage = CharacterSpawner::Instance();
  EXPECT_EQ(PreviewSkin(), SkinOf(0));
  ASSERT_NE(stage->CurrentCharacter(), nullptr);
  EXPECT_EQ(stage->CurrentCharacter()->transform()->parent(), stage->characterPoint.get());
  EXPECT_TRUE(stage->cubePoint->gameObject()->activeSelf());
  EXPECT_FALSE(stage->characterPoint->gameObject()->activeSelf());
  // The stage shows through the shop; the HUD would with it.
  EXPECT_FALSE(UIController::Instance()->GetComponentInParent<engine::Canvas>()->enabled());
}

// The stage camera draws the picture while the shop is open, the previews sit
// in the clear band between the title and the grid panel, and no widget covers them.
TEST_F(UIShopTest, ThePreviewsShowInTheStageBandAndNoWidgetCoversThem) {
  engine::Screen::SetSize(540, 960);
  engine::Camera* play = engine::Camera::main();
  UIShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  engine::Camera* stage = engine::Camera::main();
  ASSERT_NE(stage, play);
  EXPECT_EQ(stage->gameObject()->scene(), engine().scenes().GetSceneByName("Shop"));

  CharacterSpawner* spawner = CharacterSpawner::Instance();
  const engine::UiRect panel = shop->tabGroup->GetComponent<engine::RectTransform>()->canvasRect();
  const engine::UiRect title = shop->tabGroup->tabTitle->canvasRect();
  const engine::Canvas* canvas = shop->GetComponent<engine::Canvas>();
  const float bandBottom = canvas->CanvasToScreen(panel.max).y;
  const float bandTop = canvas->CanvasToScreen(title.min).y;
  struct Preview {
    engine::Transform* point;
    float foot, top;  // above the point: the unit cube stands on its centre, a figure on its feet
  };
  for (const Preview p : {Preview{spawner->cubePoint.get(), -0.5f, 0.5f}, Preview{spawner->characterPoint.get(), 0.0f, 1.4f}}) {
    engine::Transform* point = p.point;
    for (float height : {p.foot, p.top}) {
      const glm::vec3 at = stage->WorldToScreenPoint(point->position() + glm::vec3(0, height, 0));
      SCOPED_TRACE(point->gameObject()->name() + " +" + std::to_string(height));
      EXPECT_GT(at.y, bandBottom);
      EXPECT_LT(at.y, bandTop);
      EXPECT_NEAR(at.x, 270.0f, 30.0f);
      EXPECT_GT(at.z, stage->nearClipPlane);
      for (const engine::UiDrawItem& item : engine::UiSystem::Current().DrawList()) {
        EXPECT_FALSE(item.kind == engine::UiDrawKind::Image && item.color.a > 0.3f &&
                     item.rect.Contains(glm::vec2(at)) && item.clip.Contains(glm::vec2(at)))
            << "a widget covers the preview";
      }
    }
  }
  // Only the preview cube is drawn with the cube mesh: the level lies far out of the stage camera's view.
  engine::RenderSystem render;
  render.BuildFrame(540, 960);
  int cubeInstances = 0;
  for (const engine::MeshBatch& batch : render.frame().batches()) {
    if (batch.mesh == engine::Resources::Load<engine::Mesh>("Mesh/Cube").get()) cubeInstances += static_cast<int>(batch.instanceCount);
  }
  EXPECT_EQ(cubeInstances, 1);

  Click(shop->closeButton);
  Step(2);
  EXPECT_EQ(engine::Camera::main(), play);
}

TEST_F(UIShopTest, TheUnlockButtonFollowsThePageInViewNotTheBalance) {
  Own(Data().CubeItems(), 0, 6);  // the whole first page
  SetCoin(0);
  UIShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->unlockButton->IsInteractable());
  shop->cubePage->scrollSnap->GoToPage(1);
  EXPECT_TRUE(shop->unlockButton->IsInteractable());
  shop->cubePage->scrollSnap->GoToPage(0);
  EXPECT_FALSE(shop->unlockButton->IsInteractable());
}

TEST_F(UIShopTest, AnUnlockCostsExactlyThePrice) {
  struct Case {
    int balance;
    bool unlocks;
  };
  for (const Case c : {Case{4999, false}, Case{5000, true}, Case{12000, true}}) {
    SCOPED_TRACE("balance " + std::to_string(c.balance));
    SetCoin(c.balance);
    UIShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const int owned = OwnedCount(Data().CubeItems());
    Click(shop->unlockButton);
    EXPECT_EQ(shop->IsUnlocking(), c.unlocks);
    engine().StepSeconds(4.0);
    EXPECT_EQ(Data().Coin(), c.unlocks ? c.balance - 5000 : c.balance);
    EXPECT_EQ(OwnedCount(Data().CubeItems()), owned + (c.unlocks ? 1 : 0));
    EXPECT_EQ(shop->coinText->text(), std::to_string(Data().Coin()) + " coins");
    if (c.unlocks) {
      const int chosen = Data().CurrentCube();
      EXPECT_TRUE(Data().CubeItems()[static_cast<size_t>(chosen)].Unlocked());
      EXPECT_EQ(SelectedCells(*shop->cubePage), std::vector<int>{chosen});
      EXPECT_EQ(shop->cubePage->uiItemList[static_cast<size_t>(chosen)]->icon->sprite(),
                engine::Resources::Load<engine::Sprite>(Data().CubeItems()[static_cast<size_t>(chosen)].Sprite()));
      EXPECT_EQ(PreviewSkin(), SkinOf(chosen));
    } else {
      EXPECT_EQ(Data().CurrentCube(), 0);
    }
    Click(shop->closeButton);
    Step(2);
  }
}

// [SECTION] The roulette

TEST_F(UIShopTest, OneCandidateIsHighlightedFiveTimesOverEightTenthsThenUnlocked) {
  Own(Data().CubeItems(), 0, 5);  // only item 5 locked on the first page
  SetCoin(5000);
  UIShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  Click(shop->unlockButton);
  EXPECT_EQ(SelectedCells(*shop->cubePage), std::vector<int>{5});  // the first highlight at once
  EXPECT_FALSE(shop->unlockButton->IsInteractable());
  engine().StepSeconds(0.75);
  EXPECT_FALSE(Data().CubeItems()[5].Unlocked());
  EXPECT_EQ(Data().Coin(), 5000);
  engine().StepSeconds(0.1);
  EXPECT_TRUE(Data().CubeItems()[5].Unlocked());
  EXPECT_EQ(Data().CurrentCube(), 5);
  EXPECT_EQ(Data().Coin(), 0);
  EXPECT_FALSE(shop->IsUnlocking());
  EXPECT_FALSE(shop->unlockButton->IsInteractable());  // one candidate: none left on the page
}

struct SweepCase {
  int candidates;
  int sweeps;
  uint64_t seed;
};

class UIShopSweepTest : public ShopTest, public testing::WithParamInterface<SweepCase> {};

TEST_P(UIShopSweepTest, TheHighlightSweepsAllCandidatesThenStopsOnTheChosenOne) {
  const SweepCase c = GetParam();
  const int first = 6 - c.candidates;  // the default item 0 is always owned
  Own(Data().CubeItems(), 0, first);
  SetCoin(5000);
  UIShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  engine::Random::Seed(c.seed);
  Click(shop->unlockButton);
  std::vector<int> highlights;
  auto look = [&] {
    const std::vector<int> lit = SelectedCells(*shop->cubePage);
    ASSERT_EQ(lit.size(), 1u) << "exactly one candidate shows the selected background";
    if (highlights.empty() || highlights.back() != lit[0]) highlights.push_back(lit[0]);
  };
  int frames = 0;
  for (; shop->IsUnlocking() && frames < 60 * 10; ++frames) {
    look();
    Step();
  }
  look();
  const int k = Data().CurrentCube() - first;  // the chosen one's position
  ASSERT_GE(k, 0);
  std::vector<int> expected;
  for (int h = 0; h < c.sweeps * c.candidates + k + 1; ++h) expected.push_back(first + h % c.candidates);
  EXPECT_EQ(highlights, expected);
  const float waits = static_cast<float>(c.sweeps * c.candidates + k) * UIShop::kUnlockStepTime;
  EXPECT_NEAR(static_cast<float>(frames) / 60.0f, waits, 1.5f / 60.0f);
  EXPECT_EQ(shop->unlockButton->IsInteractable(), c.candidates > 1);
}

INSTANTIATE_TEST_SUITE_P(Candidates, UIShopSweepTest,
                         testing::Values(SweepCase{3, 4, 1}, SweepCase{3, 4, 5}, SweepCase{4, 2, 2},
                                         SweepCase{5, 2, 9}),
                         [](const testing::TestParamInfo<SweepCase>& info) {
                           return std::to_string(info.param.candidates) + "CandidatesSeed" +
                                  std::to_string(info.param.seed);
                         });

TEST_F(UIShopTest, ClosingDuringTheRoulettePaysNothingAndUnlocksNothing) {
  SetCoin(5000);
  UIShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  Click(shop->unlockButton);
  engine().StepSeconds(1.0);
  ASSERT_TRUE(shop->IsUnlocking());
  engine::Ref<UIShop> gone(shop);
  Click(shop->closeButton);
  Step(2);
  EXPECT_EQ(gone, nullptr);
  EXPECT_EQ(engine().scenes().GetSceneByName("Shop"), nullptr);
  engine().StepSeconds(5.0);
  EXPECT_EQ(Data().Coin(), 5000);
  EXPECT_EQ(OwnedCount(Data().CubeItems()), 1);
  EXPECT_EQ(Data().CurrentCube(), 0);
  EXPECT_TRUE(UIController::Instance()->GetComponentInParent<engine::Canvas>()->enabled());  // the HUD is back
}

// The roulette belongs to the tab it started on; the unlock button stays off
// until it ends, then follows the page in view.
TEST_F(UIShopTest, ATabSwitchDuringTheRouletteLeavesItOnItsOwnTab) {
  Own(Data().CubeItems(), 0, 4);
  SetCoin(5000);
  UIShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  Click(shop->unlockButton);
  ClickTab(*shop, 1);
  ASSERT_EQ(shop->tabGroup->CurrentTab(), 1);
  EXPECT_TRUE(shop->characterPage->IsGenerated());
  EXPECT_FALSE(shop->unlockButton->IsInteractable());  // locked characters, but a roulette runs
  Click(shop->cubePage->uiItemList[1]->button);          // its grid is busy
  EXPECT_EQ(Data().CurrentCube(), 0);
  engine().StepSeconds(4.0);
  ASSERT_FALSE(shop->IsUnlocking());
  EXPECT_EQ(OwnedCount(Data().CubeItems()), 5);
  EXPECT_EQ(OwnedCount(Data().CharacterItems()), 1);
  EXPECT_GE(Data().CurrentCube(), 4);
  EXPECT_EQ(Data().CurrentCharacter(), 0);
  EXPECT_EQ(SelectedCells(*shop->characterPage), std::vector<int>{0});
  EXPECT_EQ(SelectedCells(*shop->cubePage), std::vector<int>{Data().CurrentCube()});
  EXPECT_EQ(PreviewSkin(), SkinOf(Data().CurrentCube()));
  EXPECT_TRUE(shop->unlockButton->IsInteractable());  // the characters page in view
  EXPECT_EQ(Data().Coin(), 0);
}

// [SECTION] Selection and free coins

TEST_F(UIShopTest, SelectingAnOwnedItemMovesTheSelectionOnce) {
  Own(Data().CubeItems(), 0, 3);
  UIShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  Click(shop->cubePage->uiItemList[2]->button);
  EXPECT_EQ(Data().CurrentCube(), 2);
  EXPECT_EQ(SelectedCells(*shop->cubePage), std::vector<int>{2});
  EXPECT_EQ(PreviewSkin(), SkinOf(2));
  Click(shop->cubePage->uiItemList[2]->button);  // already selected
  Click(shop->cubePage->uiItemList[4]->button);  // locked: not clickable
  EXPECT_EQ(Data().CurrentCube(), 2);
  EXPECT_EQ(SelectedCells(*shop->cubePage), std::vector<int>{2});

  Own(Data().CharacterItems(), 0, 2);
  ClickTab(*shop, 1);
  EXPECT_TRUE(CharacterSpawner::Instance()->characterPoint->gameObject()->activeSelf());
  EXPECT_FALSE(CharacterSpawner::Instance()->cubePoint->gameObject()->activeSelf());
  engine::Ref<engine::GameObject> before(CharacterSpawner::Instance()->CurrentCharacter());
  Click(shop->characterPage->uiItemList[1]->button);
  Step();
  EXPECT_EQ(Data().CurrentCharacter(), 1);
  EXPECT_EQ(before, nullptr);  // the old preview went
  EXPECT_NE(CharacterSpawner::Instance()->CurrentCharacter(), nullptr);
}

TEST_F(UIShopTest, FreeCoinsAddTheRewardAndRefreshTheLabel) {
  engine().StepSeconds(2.0);  // the sample network fills a rewarded video
  SetCoin(100);
  UIShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->rewardText->text(), "Free +50");
  ASSERT_TRUE(shop->coinRewardButton->IsInteractable());
  Click(shop->coinRewardButton);
  engine::AdNetwork::Current().WatchRewardedVideoToEnd();
  Step(2);
  EXPECT_EQ(Data().Coin(), 150);
  EXPECT_EQ(shop->coinText->text(), "150 coins");
}

TEST_F(UIShopTest, WithoutAReadyVideoTheFreeCoinsButtonIsOff) {
  struct NoFill {
    NoFill() { engine::AdNetwork::SetNoFill(true); }
    ~NoFill() { engine::AdNetwork::SetNoFill(false); }
  } noFill;
  engine().StepSeconds(2.0);
  UIShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->coinRewardButton->IsInteractable());
  shop->GetFreeCoin();  // a call all the same does nothing
  engine().StepSeconds(6.0);
  EXPECT_EQ(Data().Coin(), 0);
}

// [SECTION] Closing

// Both selections reach the play scene whichever tab is open at the close.
TEST_F(UIShopTest, ClosingHandsOverTheCubeAndTheCharacterFromEitherTab) {
  for (int closeOnTab : {1, 0}) {
    SCOPED_TRACE("closed on tab " + std::to_string(closeOnTab));
    Own(Data().CubeItems(), 0, 3);
    Own(Data().CharacterItems(), 0, 3);
    UIShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const int cube = 1 + closeOnTab;  // a new pick each round
    Click(shop->cubePage->uiItemList[static_cast<size_t>(cube)]->button);
    ClickTab(*shop, 1);
    Click(shop->characterPage->uiItemList[static_cast<size_t>(cube)]->button);
    engine::GameObject* preview = CharacterSpawner::Instance()->CurrentCharacter();
    ClickTab(*shop, closeOnTab);
    Click(shop->closeButton);
    Step(2);
    ASSERT_EQ(engine().scenes().GetSceneByName("Shop"), nullptr);

    GameController* game = GameController::Instance();
    PlayerController* player = game->player.get();
    ASSERT_NE(player, nullptr);
    ExpectCubesWear(cube);
    EXPECT_EQ(PlayerControllerProbe::Skidmark(*player)->color(),
              Data().CubeItems()[static_cast<size_t>(cube)].Color());
    ASSERT_NE(PlayerControllerProbe::Animator(*player), nullptr);
    EXPECT_EQ(PlayerControllerProbe::Animator(*player)->gameObject(), preview);  // the preview went over
    EXPECT_EQ(preview->transform()->parent(), player->characterHolder.get());
    EXPECT_EQ(UIController::Instance()->coinText->text(), std::to_string(Data().Coin()));
  }
}

}  // namespace
