// The authored HUD (content/UI/HUD.json) in the shipped play scene, started
// as the app starts the game: every field set, the main menu of level 1, the
// popups and overlays from their templates, and the shop scene over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/image/sprite.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/application.h"
#include "engine/platform/recording_vibrator.h"
#include "engine/platform/vibration.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"
#include "engine/render/text/glyph_atlas.h"
#include "engine/resource/resources.h"
#include "engine/scene/scene_queries.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/data/database_loader.h"
#include "game/game_bootstrap.h"
#include "game/level/game_controller.h"
#include "game/shop/ui_shop.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_gift_panel.h"
#include "game/ui/ui_overlay_manager.h"
#include "game/ui/ui_setting.h"
#include "tests/support/shipped_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Starts the shipped play scene afresh for each test and keeps its two HUD singletons at hand. The
// tests then drive the scene through these objects and the engine's steps.
class HudTemplateTest : public testing_support::ShippedGameTest {
 protected:
  void SetUp() override {
    ShippedGameTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without a
    // started scene.
    ASSERT_TRUE(StartShippedPlayScene());
    ui = UIController::Instance();
    overlays = UIOverlayManager::Instance();
  }

  // Text for failure messages: the first captured message of whatever level, which need not be the
  // error that was counted, or an empty string when nothing was logged.
  static std::string FirstMessage(const engine::LogCapture& log) {
    return log.Messages().empty() ? "" : log.Messages().front().text;
  }
  // Results are compared as pointers, so the sprite checks rely on repeated loads of one path
  // giving the same sprite object.
  static engine::SpritePtr Sprite(const char* path) { return engine::Resources::Load<engine::Sprite>(path); }

  // T has to be named at the call, as no parameter lets the compiler deduce it.
  template <class T>
  static int Count() {
    std::vector<T*> found;
    engine::FindObjectsOfType(found);
    return static_cast<int>(found.size());
  }

  UIController* ui = nullptr;
  UIOverlayManager* overlays = nullptr;

 private:
};

TEST_F(HudTemplateTest, EveryFieldIsSetAndTheMainMenuShowsLevelOne) {
  ASSERT_NE(ui, nullptr);
  // The fields differ in type, so each is reduced to a bool that one loop can check. A failure
  // says that some field is unset, not which one.
  for (bool set : {ui->popupCanvas != nullptr, ui->coinTargetPoint != nullptr, ui->distancePanel != nullptr,
                   ui->currentLevelText != nullptr, ui->coinText != nullptr, ui->completePercent != nullptr,
                   ui->guidePanel != nullptr, ui->settingButton != nullptr, ui->shopBtn != nullptr,
                   ui->notificationGroup != nullptr, ui->removeAdsButton != nullptr}) {
    EXPECT_TRUE(set);
  }
  UILevelPanel* row = ui->levelPanel.get();
  ASSERT_NE(row, nullptr);
  // Fatal, because the checks below index the arrays up to 5.
  ASSERT_EQ(row->levelTextArray.size(), 6u);
  ASSERT_EQ(row->levelIconArray.size(), 6u);
  ASSERT_NE(overlays, nullptr);
  EXPECT_NE(overlays->loadingPanel, nullptr);
  EXPECT_NE(overlays->finishPanel, nullptr);

  // The whole parent chain has to be active for the row to show, while the hidden panels below are
  // checked by their own flag, which proves that they are switched off themselves.
  EXPECT_TRUE(row->gameObject()->activeInHierarchy());
  EXPECT_EQ(row->levelTextArray[0]->text(), "1");
  EXPECT_EQ(row->levelTextArray[5]->text(), "6");
  EXPECT_EQ(row->levelIconArray[0]->sprite(), Sprite("Sprite/LevelIcon/Current"));
  EXPECT_EQ(row->levelIconArray[1]->sprite(), Sprite("Sprite/LevelIcon/Normal"));
  EXPECT_FLOAT_EQ(row->slider->fillAmount(), 0.0f);
  EXPECT_FALSE(ui->distancePanel->gameObject()->activeSelf());
  EXPECT_FALSE(overlays->loadingPanel->gameObject()->activeSelf());
  EXPECT_FALSE(overlays->finishPanel->gameObject()->activeSelf());
  // Compared with the loaded balance instead of a fixed number, so the check holds for any
  // starting amount.
  EXPECT_EQ(ui->coinText->text(), std::to_string(DatabaseLoader::Instance()->PlayerData().Coin()));
}

TEST_F(HudTemplateTest, ThreeDigitLevelNumbersStayInsideTheirCircles) {
  const std::string path = engine::GlyphAtlas::FontPath();
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no font at " << path;
  std::string error;
  auto font = engine::GlyphAtlas::Open(path, engine::GlyphAtlas::kDefaultPixelSize, &error);
  ASSERT_NE(font, nullptr) << error;
  UILevelPanel* row = ui->levelPanel.get();
  ASSERT_NE(row, nullptr);
  // Only the labels change. The player's level stays as it was, so the icons keep the sprites they
  // had for level 1.
  for (size_t j = 0; j < row->levelTextArray.size(); ++j) {
    // As the row shows levels 100 to 105 (the font's digits are all as wide).
    row->levelTextArray[j]->SetText(std::to_string(100 + j));
    row->levelTextArray[j]->SetFontSize(42.0f);
  }
  Step();
  engine::RenderSystem render;
  // The renderer gets a raw pointer. The font is declared before it and so is destroyed after it.
  render.SetFont(font.get());
  render.BuildFrame(engine::Screen::width(), engine::Screen::height());

  std::vector<engine::UiRect> icons;
  const engine::SpritePtr iconSprites[] = {row->normalSprite, row->activeSprite, row->currentSprite};
  for (const engine::UiDrawItem& item : engine::UiSystem::Current().DrawList()) {
    // Matching all three state sprites finds an icon whatever its state. An item that matched two
    // of them would be added twice, which the count of six below would catch.
    for (const engine::SpritePtr& s : iconSprites) {
      if (item.sprite != nullptr && item.sprite == s.get()) icons.push_back(item.rect);
    }
  }
  ASSERT_EQ(icons.size(), 6u);
  // The icons' circle, rim included, is 68 of their 96 pixels wide.
  constexpr float kCircle = 68.0f / 96.0f;
  const engine::UiBatch& batch = render.ui();
  int digits = 0;
  for (const engine::UiDrawCommand& command : batch.commands()) {
    if (command.kind != engine::UiTextureKind::Font) continue;
    // Each glyph is a quad of six indices, two triangles, so the loop moves one character at a
    // time and takes only complete groups of six.
    for (uint32_t i = command.firstIndex; i + 6 <= command.firstIndex + command.indexCount; i += 6) {
      // Starting from extremes beyond any screen position makes the first vertex replace both;
      // after six vertices they hold the glyph's bounding box.
      glm::vec2 min(1e9f), max(-1e9f);
      for (uint32_t k = i; k < i + 6; ++k) {
        min = glm::min(min, batch.vertices()[batch.indices()[k]].position);
        max = glm::max(max, batch.vertices()[batch.indices()[k]].position);
      }
      for (const engine::UiRect& icon : icons) {
        // Matching by the glyph's centre passes over the rest of the HUD's text, yet still ties a
        // digit that sticks out of the circle to its icon, so that it fails below instead of being
        // skipped.
        if (!icon.Contains((min + max) * 0.5f)) continue;
        ++digits;
        // For an icon drawn 96 wide this gives 96 * 68 / 96 / 2 = 34 on either side of the centre.
        // Only the horizontal extent is checked.
        const float half = icon.width() * kCircle * 0.5f;
        EXPECT_GE(min.x, icon.center().x - half);
        EXPECT_LE(max.x, icon.center().x + half);
      }
    }
  }
  // Six labels of three digits each. Without this count the test would pass if no glyph had been
  // matched to an icon.
  EXPECT_EQ(digits, 18);
}

TEST_F(HudTemplateTest, PopupsAndOverlaysComeFromTheirTemplates) {
  // Captures from before the first action, so the error count at the end covers the whole test.
  engine::LogCapture log;
  GameController::Instance()->StartGame();
  EXPECT_TRUE(ui->distancePanel->gameObject()->activeSelf());
  EXPECT_EQ(ui->currentLevelText->text(), "1");

  // New popups are appended to the children, so the text shown first is at index before and the
  // coin at before + 1.
  const size_t before = ui->popupCanvas->gameObject()->children().size();
  ui->ShowPopupText({500.0f, 900.0f});
  ui->ShowCoinPickup({500.0f, 900.0f});
  const auto& popups = ui->popupCanvas->gameObject()->children();
  ASSERT_EQ(popups.size(), before + 2);
  // These references compare equal to null once their object is destroyed, which a raw pointer
  // would not; the checks after the wait depend on it.
  engine::Ref<engine::GameObject> text(popups[before].get());
  engine::Ref<engine::GameObject> coin(popups[before + 1].get());
  ASSERT_NE(coin->GetComponent<engine::UiImage>(), nullptr);
  EXPECT_EQ(coin->GetComponent<engine::UiImage>()->sprite(), Sprite("Sprite/Coin"));
  // Both popups have to remove themselves within this stretch of game time.
  engine().StepSeconds(1.05);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(coin, nullptr);

  overlays->ShowGiftPanel();
  overlays->ShowSettingDialog();
  // Counted without a step in between, so both calls have to create their panels at once.
  EXPECT_EQ(Count<UIGiftPanel>(), 1);
  EXPECT_EQ(Count<UISetting>(), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << FirstMessage(log);
}

TEST_F(HudTemplateTest, ShopButtonOpensTheShopSceneAndItsCloseButtonUnloadsIt) {
  engine::LogCapture log;
  ui->shopBtn->GetComponent<engine::Button>()->Press();
  // The press only starts things off; the shop scene has these two frames to appear.
  Step(2);
  ASSERT_NE(engine().scenes().GetSceneByName("Shop"), nullptr) << FirstMessage(log);
  EXPECT_TRUE(engine().scenes().GetSceneByName("Shop")->isLoaded());
  std::vector<UIShop*> shops;
  engine::FindObjectsOfType(shops);
  ASSERT_EQ(shops.size(), 1u);
  ASSERT_NE(shops[0]->closeButton, nullptr);
  // Closing unloads the scene that owns this shop, so the pointers in shops must not be used after
  // the next step.
  shops[0]->closeButton->Press();
  Step();
  EXPECT_EQ(engine().scenes().GetSceneByName("Shop"), nullptr);
  EXPECT_NE(UIController::Instance(), nullptr);  // the play scene stays
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << FirstMessage(log);
}

}  // namespace
