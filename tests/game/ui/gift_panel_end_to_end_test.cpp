// The gift panel end to end, the way a player meets it: the game started from
// its loading scene on a content folder of six short levels (the shipped
// templates and scenes, levels of its own), level 6 won by the autopilot's
// scripted finger, the gift panel over the finish panel, three boxes tapped,
// the coins landing, the panel closed; then a quit and a restart of the game
// whose save holds the coins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"
#include "engine/platform/application.h"
#include "engine/platform/recording_vibrator.h"
#include "engine/platform/vibration.h"
#include "engine/prefs/preferences.h"
#include "engine/resource/resources.h"
#include "engine/scene/scene_queries.h"
#include "engine/text/localization.h"
#include "game/autopilot/autoplay_session.h"
#include "game/data/database_loader.h"
#include "game/game_bootstrap.h"
#include "game/level/game_controller.h"
#include "game/ui/ui_gift_panel.h"
#include "tests/support/platform_fixture.h"

namespace {

namespace fs = std::filesystem;

// Two straight pieces, four cubes and a few coins in the middle lane: won in
// a few seconds on the bonus steps.
constexpr const char* kShortLevel = R"({
  "roads": [{"position": [0, 0, 0], "prefab": "Road/Straight20"},
            {"position": [0, 0, 20], "prefab": "Road/Straight20"},
            {"position": [0, 0, 40]}],
  "cubes": [{"position": [0, 0.5, 10]}, {"position": [0, 0.5, 16]}, {"position": [0, 0.5, 22], "prefab": "Cube/Pile2"}],
  "coins": [{"position": [0, 0.7, 12]}, {"position": [0, 0.7, 14]}, {"position": [0, 0.7, 30]}],
  "enviroment": "Meadow"
})";

class GiftPanelEndToEndTest : public testing_support::PlatformTest {
 protected:
  GiftPanelEndToEndTest() : PlatformTest({.recordVibration = true}) {}
  void SetUp() override {
    PlatformTest::SetUp();
    // The shipped content with six short levels in place of the shipped ones.
    fs::copy(HALVICK_CONTENT_DIR, content_.Path(), fs::copy_options::recursive);
    fs::remove_all(content_.Path() / "Level");
    fs::create_directories(content_.Path() / "Level");
    for (int level = 1; level <= 6; ++level) {
      std::ofstream(content_.Path() / "Level" / ("Level_" + std::to_string(level) + ".json")) << kShortLevel;
    }
  }

  // A fresh engine running the game from its loading scene; returns the
  // save-data loader once it is ready.
  DatabaseLoader* StartGame() {
    RestartEngine();
    halvick::GameStartOptions options;
    options.contentDirectory = content_.Path();
    options.language = "en";
    options.scene = "Loading";
    EXPECT_TRUE(halvick::StartGame(options));
    DatabaseLoader* loader = engine::FindObjectOfType<DatabaseLoader>();
    for (int frame = 0; frame < 30 && (loader == nullptr || !loader->IsReady()); ++frame) {
      Step();
      loader = engine::FindObjectOfType<DatabaseLoader>();
    }
    EXPECT_TRUE(loader != nullptr && loader->IsReady());
    return loader;
  }
  // The player quits: the game saves (everything goes with the next engine).
  void StopGame() { engine().SendApplicationQuit(); }

  halvick::test::TempDir content_;
  engine::ScriptedInput& finger_ = input_;
};

TEST_F(GiftPanelEndToEndTest, WinningLevelSixOpensTheGiftPanelAndTheSaveKeepsItsCoins) {
  DatabaseLoader* loader = StartGame();
  ASSERT_NE(loader, nullptr);
  loader->PlayerData().SetCurrentLevel(6);  // as --level 6 does

  autopilot::AutoplaySession session(finger_);
  int balanceBeforeGifts = -1;
  int giftTotal = 0;
  bool panelSeen = false;
  bool panelGone = false;
  constexpr int kFrameLimit = 60 * 60;  // a minute of game time
  for (int frame = 0; frame < kFrameLimit && !panelGone; ++frame) {
    session.BeforeFrame();
    Step();
    UIGiftPanel* panel = engine::FindObjectOfType<UIGiftPanel>();
    if (panel != nullptr && !panelSeen) {
      panelSeen = true;
      ASSERT_TRUE(session.lastOutcome() && session.lastOutcome()->won) << "the gift panel follows a win only";
      EXPECT_EQ(session.lastOutcome()->level, 6);
      balanceBeforeGifts = DatabaseLoader::Instance()->PlayerData().Coin();
    }
    // The autopilot opens the first three boxes; their values are fixed once they are up.
    if (panel != nullptr && !panel->IsLoading() && panel->OpenNumber() == 0) {
      giftTotal = panel->GiftValue(0) + panel->GiftValue(1) + panel->GiftValue(2);
    }
    if (panel != nullptr) {
      EXPECT_LE(panel->OpenNumber(), 3);
    }
    panelGone = panelSeen && panel == nullptr;
  }
  ASSERT_TRUE(panelSeen) << "no gift panel after level 6";
  ASSERT_TRUE(panelGone) << "the gift panel was never closed";
  EXPECT_GE(giftTotal, 150);
  EXPECT_LE(giftTotal, 300);
  // The close button shows well after the last coins landed.
  const int balance = DatabaseLoader::Instance()->PlayerData().Coin();
  EXPECT_EQ(balance, balanceBeforeGifts + giftTotal);
  EXPECT_EQ(DatabaseLoader::Instance()->PlayerData().LastGiftBoxIndex(), 6);

  StopGame();
  DatabaseLoader* restarted = StartGame();
  ASSERT_NE(restarted, nullptr);
  EXPECT_EQ(restarted->PlayerData().Coin(), balance);
  EXPECT_EQ(restarted->PlayerData().LastGiftBoxIndex(), 6);
  EXPECT_GE(restarted->PlayerData().CurrentLevel(), 7);
}

}  // namespace
