/*
 * Checks how a level number becomes a resource path and how the start and next levels are chosen
 * when descriptions are missing or rejected. The choosing functions receive a loader function,
 * here one that reads from a temporary folder and counts its calls. Each returns a level number
 * together with its config, and both are passed on when the next level is chosen.
 */
#include "game/level/level_selection.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "game/level/level_content.h"
#include "tests/game/level/level_content_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace Tobrenn::Halvick;

// Loads by the game's path, counting the loads.
struct FolderLoader {
  int loads = 0;
  LevelLoader Get() {
    // The function captures this object, so the FolderLoader must outlive it; functions from
    // repeated Get() calls share one count.
    return [this](int level) {
      ++loads;
      return LoadLevelConfig(LevelResourcePath("Level/Level_{0}", level));
    };
  }
};

TEST(LevelSelection, PathHasThePlainNumber) {
  EXPECT_EQ(LevelResourcePath("Level/Level_{0}", 7), "Level/Level_7");
  EXPECT_EQ(LevelResourcePath("Level/Level_{0}", 120), "Level/Level_120");
}

class LevelSelectionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder_.Use();
    folder_.WriteLevels(50);
  }
  halvick::test::LevelContentFolder folder_;
  FolderLoader loader_;
};

TEST_F(LevelSelectionTest, StartLevelFallsBackToTheLastDescription) {
  struct Case {
    int saved;
    int expected;
  };
  // 51: one past the last (a won last level); 52 and far beyond: the last one.
  const Case cases[] = {{1, 1}, {0, 1}, {-3, 1}, {7, 7}, {50, 50}, {51, 50}, {52, 50}, {53, 50}, {1000000, 50}};
  for (const Case& c : cases) {
    LevelChoice choice = ChooseStartLevel(c.saved, loader_.Get());
    EXPECT_EQ(choice.level, c.expected) << "saved " << c.saved;
    EXPECT_NE(choice.config, nullptr) << "saved " << c.saved;
  }
  // The search far past the end stays cheap.
  loader_.loads = 0;
  // The count is reset above because the cases have already added to it. Stepping down one level
  // at a time from 2000000000 to 50 would far exceed the bound.
  ChooseStartLevel(2000000000, loader_.Get());
  EXPECT_LT(loader_.loads, 80);
}

TEST_F(LevelSelectionTest, NextLevelRepeatsTheLastOne) {
  LevelChoice start = ChooseStartLevel(49, loader_.Get());
  LevelChoice next = ChooseNextLevel(start.level, start.config, loader_.Get());
  EXPECT_EQ(next.level, 50);
  LevelChoice again = ChooseNextLevel(next.level, next.config, loader_.Get());
  EXPECT_EQ(again.level, 50);
  EXPECT_NE(again.config, nullptr);
}

TEST_F(LevelSelectionTest, RejectedDescriptionCountsAsMissing) {
  engine::LogCapture log;
  // Overwrites the valid level 50, so the file exists but its empty road list is refused, and 49
  // becomes the last usable level.
  folder_.WriteLevel(50, R"({"roads": []})");
  EXPECT_EQ(ChooseStartLevel(50, loader_.Get()).level, 49);
  EXPECT_EQ(ChooseNextLevel(49, nullptr, loader_.Get()).level, 49);
  EXPECT_GE(log.Count(engine::LogLevel::Error, "Level/Level_50.json: /roads: 0 entries, at least 3 needed"), 1);
}

// With no level 1 to fall back to, the config is null and the level is 1 whatever was saved, so
// callers have to check the config.
TEST(LevelSelection, NoFirstDescriptionGivesNothing) {
  engine::Engine run;
  halvick::test::LevelContentFolder folder;
  folder.Use();
  FolderLoader loader;
  for (int saved : {1, 2, 5}) {
    LevelChoice choice = ChooseStartLevel(saved, loader.Get());
    EXPECT_EQ(choice.config, nullptr) << "saved " << saved;
    EXPECT_EQ(choice.level, 1);
  }
}

}  // namespace
