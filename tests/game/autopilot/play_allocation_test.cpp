// Frames of play allocate nothing: the autopilot plays the shipped levels in
// a row from the loading scene, and once the first level has been played no
// frame allocates: pickups, popup coins and texts, cubes made from templates,
// the first frame after a rebuild (which frees the old level and starts the
// new one's pieces), the finish panel and what follows it (the sample
// interstitial, the gift panel) and the rate dialog included. The rebuild
// between levels is a loading point outside the frames (it leaves every store
// headroom) and is not counted.
//
// CI plays the first kLevelsPlayed levels, to stay quick under the sanitizers:
// they take in the first interstitial (level 3), the first change of world
// (level 6: other decoration, the terrain refitted) and the gift panel after
// it. The long run plays them all (the rate dialog of level 15 and every
// fifteenth after it included; a test of its own opens it in CI):
//   HALVICK_ALLOCATION_LEVELS=100 build/test/tests/game_tests --gtest_filter='PlayAllocation.*'
// and HALVICK_ALLOCATION_STACKS=1 prints the stack of each allocation found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/core/time.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_queries.h"
#include "game/autopilot/autopilot.h"
#include "game/data/database_loader.h"
#include "game/game_bootstrap.h"
#include "game/level/game_controller.h"
#include "game/services/ui_star_rate_dialog.h"
#include "game/ui/ui_gift_panel.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/shipped_game_fixture.h"

namespace {

using testing_support::AllocationWatch;
class PlayAllocation : public testing_support::ShippedGameTest {
 protected:
  // The shipped game started from its loading scene; its game controller once
  // the play scene has it, or nullptr.
  GameController* StartFromTheLoadingScene() {
    if (!StartShippedGame("Loading")) return nullptr;
    GameController* game = nullptr;
    for (int f = 0; f < 600 && game == nullptr; ++f) {
      Step();
      game = engine::FindObjectOfType<GameController>();
    }
    return game;
  }
};

constexpr int kFrameLimit = 60 * 180;  // a level that takes longer is stuck
constexpr double kPanelWait = 2.5;      // the finish panel shows 2 s after the end
constexpr int kLevelsPlayed = 7;

int LevelsToPlay() {
  const char* asked = std::getenv("HALVICK_ALLOCATION_LEVELS");
  const int n = asked != nullptr ? std::atoi(asked) : 0;
  return n > 0 ? n : kLevelsPlayed;
}

int ShippedLevels() {
  int n = 0;
  while (std::filesystem::exists(std::filesystem::path(HALVICK_CONTENT_DIR) / "Level" /
                                 ("Level_" + std::to_string(n + 1) + ".json"))) {
    ++n;
  }
  return n;
}

TEST_F(PlayAllocation, FramesOfPlayAllocateNothingAfterTheFirstLevel) {
  GameController* game = StartFromTheLoadingScene();
  ASSERT_NE(game, nullptr);

  const int levels = std::min(ShippedLevels(), LevelsToPlay());
  ASSERT_GT(levels, 1);
  autopilot::Autopilot pilot(input_);
  int framesCounted = 0;
  uint64_t allocationsCounted = 0;
  // The build of every fifteenth level opens the rate dialog, which the
  // autopilot dismisses: its frames count like any other.
  int dialogFrames = 0;
  std::vector<Tobrenn::RateApp::UIStarRateDialog*> dialogs;
  dialogs.reserve(4);
  std::vector<UIGiftPanel*> gifts;
  gifts.reserve(4);
  for (int level = 1; level <= levels; ++level) {
    uint64_t allocations = 0;
    int allocatingFrames = 0;
    int worstFrame = -1;
    uint64_t worst = 0;
    int f = 0;
    for (; f < kFrameLimit && !pilot.outcome(); ++f) {
      pilot.BeforeFrame();
      dialogs.clear();
      engine::FindObjectsOfType<Tobrenn::RateApp::UIStarRateDialog>(dialogs, true);
      if (level > 1 && !dialogs.empty()) ++dialogFrames;
      AllocationWatch watch(level > 1);
      Step();
      const uint64_t n = watch.Count();
      if (n > 0) {
        allocations += n;
        ++allocatingFrames;
        if (n > worst) {
          worst = n;
          worstFrame = f;
        }
      }
    }
    ASSERT_TRUE(pilot.outcome()) << "level " << level << " did not end";
    if (level > 1) {
      framesCounted += f;
      allocationsCounted += allocations;
      EXPECT_EQ(allocations, 0u) << "level " << level << ": " << allocatingFrames << " of " << f
                                 << " frames allocate; the most, " << worst << ", in frame " << worstFrame;
    }
    EXPECT_TRUE(pilot.outcome()->won) << "level " << level;
    pilot.ForgetOutcome();
    // As a player would: the finish panel shows, the full-screen ad that may follow is closed,
    // and so is the gift panel after level 6 (it would take the next level's first touch).
    // These frames count too.
    {
      const uint64_t panelStart = engine::Time::FrameCount();
      AllocationWatch watch(level > 1);
      engine().StepSeconds(kPanelWait);
      if (engine::AdNetwork* ads = engine::AdNetwork::Find()) ads->CloseAd();
      gifts.clear();
      engine::FindObjectsOfType<UIGiftPanel>(gifts);
      for (UIGiftPanel* gift : gifts) gift->Close();
      Step();
      if (level > 1) {
        const uint64_t n = watch.Count();
        framesCounted += static_cast<int>(engine::Time::FrameCount() - panelStart);
        allocationsCounted += n;
        EXPECT_EQ(n, 0u) << "level " << level << ": the finish panel's frames and the closing of what it opened";
      }
    }
    game = engine::FindObjectOfType<GameController>();
    ASSERT_NE(game, nullptr);
    if (level < levels) game->PlayNextLevel();
  }
  EXPECT_GT(framesCounted, 0);
  std::printf("%d levels: %d frames counted (%d with the rate dialog up), %llu allocations\n", levels,
              framesCounted, dialogFrames, static_cast<unsigned long long>(allocationsCounted));
}

// The rate dialog opens at the build of every fifteenth level, which CI's
// run does not reach: the dialog shown by a build, a star chosen and the
// dialog closed, its dismissal saved at once, without an allocation.
TEST_F(PlayAllocation, TheRateDialogOfABuildAllocatesNothingUpToItsSavedDismissal) {
  GameController* game = StartFromTheLoadingScene();
  ASSERT_NE(game, nullptr);
  engine().StepSeconds(3.0);  // its start builds the first level; the sample banner fills
  for (int build = 0; build < 20 && game->CurrentLevel() < 14; ++build) game->PlayNextLevel();
  ASSERT_EQ(game->CurrentLevel(), 14);
  Step(10);
  game->PlayNextLevel();
  ASSERT_EQ(game->CurrentLevel(), 15);
  auto* dialog = engine::FindObjectOfType<Tobrenn::RateApp::UIStarRateDialog>();
  ASSERT_NE(dialog, nullptr);
  // The scripted finger's queue gets its room, as a device's does with its first touch.
  input_.Cancel(9, {-1.0f, -1.0f});
  Step();

  {
    AllocationWatch watch;
    Step(30);
    Tap(dialog->starArray[1].get());
    Tap(dialog->closeButton.get());
    Step(30);
    EXPECT_EQ(watch.Count(), 0u);
  }
  EXPECT_EQ(engine::FindObjectOfType<Tobrenn::RateApp::UIStarRateDialog>(), nullptr);
  std::ifstream saved(engine::Preferences::Store().File());
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"rate_irgone\": 1"), std::string::npos) << text;
}

}  // namespace
