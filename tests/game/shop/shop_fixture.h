// The shipped game started on the play scene, with the shop opened over it as
// the menu's shop button opens it, and helpers to look at the shop's grids.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resource/resources.h"
#include "engine/scene/scene_queries.h"
#include "engine/ui/button.h"
#include "game/data/database_loader.h"
#include "game/foundation/safe_int.h"
#include "game/game_bootstrap.h"
#include "game/level/game_controller.h"
#include "game/shop/character_spawner.h"
#include "game/shop/ui_shop.h"
#include "game/ui/ui_controller.h"
#include "tests/game/player/player_controller_probe.h"
#include "tests/support/shipped_game_fixture.h"

namespace halvick::test {

class ShopTest : public testing_support::ShippedGameTest {
 protected:
  void SetUp() override {
    ShippedGameTest::SetUp();
    StartShippedGame();
  }
  // Starts the shipped game on the play scene, as the app does.
  void StartShippedGame() {
    halvick::GameStartOptions options;
    options.contentDirectory = HALVICK_CONTENT_DIR;
    options.language = "en";
    ASSERT_TRUE(halvick::StartGame(options));
    Step();
  }

  static Tobrenn::Halvick::PlayerData& Data() { return DatabaseLoader::Instance()->PlayerData(); }
  static void SetCoin(int coin) { Data().IncrementCoin(SafeInt(coin - Data().Coin())); }
  // Items [first, end) of a list owned, as if bought earlier.
  static void Own(std::vector<ItemInfo>& items, int first, int end) {
    for (int i = first; i < end; ++i) items[static_cast<size_t>(i)].SetUnlocked();
  }

  // Opens the shop as the menu's shop button does; null when it did not open.
  UIShop* OpenShop() {
    UIController::Instance()->OpenShop();
    Step(3);  // built, activated, started
    UIShop* shop = engine::FindObjectOfType<UIShop>();
    return shop != nullptr && shop->IsOpened() ? shop : nullptr;
  }
  // A click of a button as a tap gives it: only while it can be clicked.
  static void Click(const engine::Ref<engine::Button>& button) {
    ASSERT_NE(button, nullptr);
    button->Press();
  }
  static void ClickTab(UIShop& shop, int tab) {
    auto* button = shop.tabGroup->tabHeader->transform()->GetChild(tab)->GetComponent<engine::Button>();
    button->Press();
  }
  static bool Selected(const PageLayout& page, int idx) {
    return page.uiItemList[static_cast<size_t>(idx)]->background->sprite() == page.selectedSprite;
  }
  // The items of a grid whose cell shows the selected background.
  static std::vector<int> SelectedCells(const PageLayout& page) {
    std::vector<int> cells;
    for (size_t i = 0; i < page.uiItemList.size(); ++i) {
      if (Selected(page, static_cast<int>(i))) cells.push_back(static_cast<int>(i));
    }
    return cells;
  }
  static std::shared_ptr<engine::Material> CubeMaterial(int idx) {
    return std::const_pointer_cast<engine::Material>(
        engine::Resources::Load<engine::Material>(Data().CubeItems()[static_cast<size_t>(idx)].Material()));
  }
  // The main texture of a cube skin: a renderer may hold its own copy of the material.
  static const void* SkinOf(const engine::MeshRenderer* renderer) {
    const engine::Material* material = renderer != nullptr ? renderer->sharedMaterial().get() : nullptr;
    return material != nullptr ? material->mainTexture.get() : nullptr;
  }
  static const void* SkinOf(int idx) { return CubeMaterial(idx)->mainTexture.get(); }
  // Every cube on the road and in the player's column wears the skin.
  static void ExpectCubesWear(int skin) {
    GameController* game = GameController::Instance();
    ASSERT_NE(game->player, nullptr);
    int cubes = 0;
    for (const auto& child : game->cubeGroup->gameObject()->children()) {
      if (auto* renderer = child->GetComponent<engine::MeshRenderer>()) {
        EXPECT_EQ(SkinOf(renderer), SkinOf(skin)) << child->name();
        ++cubes;
      }
    }
    EXPECT_GT(cubes, 0);
    for (const CacheCube& entry : PlayerControllerProbe::Cubes(*game->player)) {
      EXPECT_EQ(SkinOf(entry.transform->GetComponent<engine::MeshRenderer>()), SkinOf(skin));
    }
  }
  // The skin the preview stage's cube wears.
  static const void* PreviewSkin() {
    engine::GameObject* cube = CharacterSpawner::Instance()->CurrentCube();
    return SkinOf(cube != nullptr ? cube->GetComponent<engine::MeshRenderer>() : nullptr);
  }
};

}  // namespace halvick::test
