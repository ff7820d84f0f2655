// A player with 5000 coins buys a cube skin with the scripted finger in the
// shipped game: the menu's shop button, the unlock button, the close button;
// the road's cubes wear the new skin, and a new run on the same data folder
// still has it owned and selected.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/data/save_file_store.h"
#include "game/level/game_controller.h"
#include "game/level/object_pooler.h"
#include "tests/game/shop/shop_fixture.h"

namespace {

using Tobrenn::Halvick::SaveFileStore;
using Tobrenn::Halvick::SaveReadStatus;

class ShopEndToEndTest : public halvick::test::ShopTest {
 protected:
  using ShopTest::Tap;
  template <class T>
  void Tap(const engine::Ref<T>& widget) {
    ASSERT_NE(widget, nullptr);
    Tap(widget->template GetComponent<engine::RectTransform>());
  }
};

TEST_F(ShopEndToEndTest, ACubeBoughtWithTheFingerIsWornOnTheRoadAndKeptAcrossARestart) {
  SetCoin(5000);
  engine().StepSeconds(0.5);  // the menu's buttons slide in
  Tap(UIController::Instance()->shopBtn);
  Step(3);
  UIShop* shop = engine::FindObjectOfType<UIShop>();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->IsOpened());
  EXPECT_EQ(shop->coinText->text(), "5000 coins");

  // A tap on the stage is the shop's: the level under it does not start.
  const glm::vec3 preview = engine::Camera::main()->WorldToScreenPoint(CharacterSpawner::Instance()->cubePoint->position());
  input_.Press(0, glm::vec2(preview));
  Step();
  input_.Release(0, glm::vec2(preview));
  Step();
  EXPECT_EQ(GameController::Instance()->state, GameState::None);

  Tap(shop->unlockButton);
  ASSERT_TRUE(shop->IsUnlocking());
  engine().StepSeconds(4.0);  // at most 4 sweeps of 3 or 2 of 6, 0.2 s a step
  ASSERT_FALSE(shop->IsUnlocking());
  const int bought = Data().CurrentCube();
  ASSERT_GT(bought, 0);
  EXPECT_TRUE(Data().CubeItems()[static_cast<size_t>(bought)].Unlocked());
  EXPECT_EQ(Data().Coin(), 0);
  EXPECT_EQ(shop->coinText->text(), "0 coins");

  Tap(shop->closeButton);
  Step();
  ASSERT_EQ(engine().scenes().GetSceneByName("Shop"), nullptr);
  EXPECT_EQ(UIController::Instance()->coinText->text(), "0");
  ExpectCubesWear(bought);

  // Play on: cubes picked up from the road join the column in the new skin.
  GameController* game = GameController::Instance();
  const glm::vec2 middle(static_cast<float>(engine::Screen::width()) * 0.5f,
                         static_cast<float>(engine::Screen::height()) * 0.45f);
  input_.Press(0, middle);
  Step();
  EXPECT_EQ(game->state, GameState::Playing);
  engine().StepSeconds(3.0);
  input_.Release(0, middle);
  Step();
  ExpectCubesWear(bought);

  engine().SendApplicationQuit();  // a save point
  const std::string code = Data().CubeItems()[static_cast<size_t>(bought)].Code();
  auto saved = SaveFileStore(data_.Path(), DatabaseLoader::KEY).Read();
  ASSERT_EQ(saved.status, SaveReadStatus::Ok) << saved.message;
  EXPECT_EQ(saved.record.currentCube, code);
  ASSERT_TRUE(saved.record.cubeUnlocked.has_value());
  EXPECT_NE(std::find(saved.record.cubeUnlocked->begin(), saved.record.cubeUnlocked->end(), code),
            saved.record.cubeUnlocked->end());

  // A new run on the same data folder.
  engine::Input::System().SetSource(nullptr);
  RestartEngine();
  engine::Input::System().SetSource(&input_);
  StartShippedGame();
  EXPECT_EQ(Data().CurrentCube(), bought);
  EXPECT_TRUE(Data().CubeItems()[static_cast<size_t>(bought)].Unlocked());
  ExpectCubesWear(bought);  // the new run builds its road in the kept skin
}

}  // namespace
