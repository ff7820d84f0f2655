// A play scene for HUD tests: the save-data loader with a coin balance, a game
// controller started on a chosen level (tiny level descriptions), the HUD
// built from code and an object factory whose floating-text and coin
// templates make plain widgets. Fixed-step game time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "engine/render/texture.h"
#include "engine/resource/component_registry.h"
#include "engine/resource/template.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/data/database_loader.h"
#include "game/foundation/safe_int.h"
#include "game/level/game_controller.h"
#include "game/level/object_pooler.h"
#include "game/player/player_controller.h"
#include "game/ui/ui_components.h"
#include "tests/game/level/level_content_fixture.h"
#include "tests/game/ui/hud_builder.h"
#include "tests/support/catalogue.h"
#include "tests/support/platform_fixture.h"

namespace halvick::test {

// Makes its object a widget when it wakes; stands in for the authored widget
// components of the popup templates.
class PopupWidget : public engine::Component {
 public:
  void Awake() override {
    if (GetComponent<engine::RectTransform>() == nullptr) gameObject()->AddComponent<engine::RectTransform>();
  }
};

class HudTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    levels.Use();
    RegisterUiComponents();
    engine::ComponentRegistry::Register<PopupWidget>("TestPopupWidget");
  }
  // The loader, the controller on `level`, the HUD and the factory, started
  // by one frame (the level build ends with the main menu shown).
  void PlaceGame(int level, int coins = 120) {
    loader = testing_support::PlaceLoader();
    SetBalance(coins);
    loader->PlayerData().SetCurrentLevel(level);
    levels.WriteLevel(level, kTinyLevel);

    auto* pooler = engine::GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
    pooler->popupTextPrefab = PopupTemplate("Popup Text");
    pooler->popupCoinPrefab = PopupTemplate("Popup Coin");

    hud = BuildHud();

    auto* gameObject = engine::GameObject::Create("GameController");
    gameObject->SetActive(false);
    game = gameObject->AddComponent<GameController>();
    game->player = engine::GameObject::Create("Player")->AddComponent<PlayerController>();
    game->roadTextures.push_back(engine::Texture::Create("Road_0", engine::Image()));
    gameObject->SetActive(true);
    Step();
  }

  void SetBalance(int coins) {
    Tobrenn::Halvick::PlayerData& data = loader->PlayerData();
    data.IncrementCoin(SafeInt(coins - data.Coin()));
  }

  static std::shared_ptr<const engine::Template> PopupTemplate(std::string_view name) {
    std::string error;
    auto made = engine::Template::Parse(
        R"({"name": ")" + std::string(name) + R"(", "components": [{"type": "TestPopupWidget"}]})", "Popup.json",
        error);
    EXPECT_NE(made, nullptr) << error;
    return made;
  }

  // Children of the popup canvas with a name.
  int PopupsNamed(std::string_view name) const {
    int count = 0;
    for (const auto& child : hud.popupCanvas->gameObject()->children()) count += child->name() == name;
    return count;
  }

  LevelContentFolder levels;
  DatabaseLoader* loader = nullptr;
  GameController* game = nullptr;
  Hud hud;
};

}  // namespace halvick::test
