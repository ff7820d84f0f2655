// The player record: clamping when made, coin changes through protected
// numbers, and a maximum level that only rises.
#include "game/data/player_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/random.h"

namespace {

using Tobrenn::Halvick::PlayerData;

PlayerData Make(int coin, int level = 1, int maxLevel = 1) {
  std::vector<ItemInfo> characters{ItemInfo("aaaaaa", "S/c", "P/c", "", engine::Color::White(), true)};
  std::vector<ItemInfo> cubes{ItemInfo("aaaaaa", "S/q", "P/q", "M/q", engine::Color{1, 0, 0, 1}, true),
                              ItemInfo("bbbbbb", "S/r", "P/r", "M/r", engine::Color::White(), false)};
  return PlayerData(coin, level, maxLevel, characters, 0, cubes, 1, 6);
}

TEST(PlayerData, MakeClampsCoinAndLevels) {
  struct Case {
    int coin, level, maxLevel;
    int wantCoin, wantLevel, wantMax;
  };
  const Case cases[] = {
      {-5, 0, -3, 0, 1, 1}, {0, 1, 1, 0, 1, 1}, {1, 2, 2, 1, 2, 2}, {900, 7, 12, 900, 7, 12},
  };
  for (const auto& c : cases) {
    PlayerData p = Make(c.coin, c.level, c.maxLevel);
    EXPECT_EQ(p.Coin(), c.wantCoin);
    EXPECT_EQ(p.CurrentLevel(), c.wantLevel);
    EXPECT_EQ(p.MaxLevel(), c.wantMax);
  }
  PlayerData p = Make(10);
  EXPECT_EQ(p.CurrentCube(), 1);
  EXPECT_EQ(p.CubeCount(), 2);
  EXPECT_EQ(p.CharacterCount(), 1);
  EXPECT_EQ(p.LastGiftBoxIndex(), 6);
  EXPECT_EQ(p.CubeItems()[0].Material(), "M/q");
}

// The balance saturates: a forged balance near the top no longer wraps to a
// huge negative number after a win, and a charge beyond it stops at 0.
TEST(PlayerData, IncrementCoinStaysBetweenZeroAndTheMaximum) {
  engine::Random::Seed(3);
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t start, amount, want;
  };
  const Case cases[] = {
      {1000, 250, 1250},          {1000, -400, 600},      {1000, -5000, 0},
      {2147483640, 680, kMax},    {kMax, kMax, kMax},     {kMax, 1, kMax},
      {0, std::numeric_limits<int32_t>::min(), 0},        {kMax, -kMax, 0},
  };
  for (const Case& c : cases) {
    PlayerData p = Make(c.start);
    p.IncrementCoin(SafeInt(c.amount));
    EXPECT_EQ(p.Coin(), c.want) << c.start << " + " << c.amount;
  }
}

TEST(PlayerData, ReduceCoinOnlyWhenTheBalanceCoversIt) {
  PlayerData p = Make(5000);
  p.ReduceCoin(SafeInt(5001));
  EXPECT_EQ(p.Coin(), 5000);
  p.ReduceCoin(SafeInt(5000));
  EXPECT_EQ(p.Coin(), 0);
  // Reducing by a negative amount raises the balance, up to the maximum only.
  PlayerData top = Make(std::numeric_limits<int32_t>::max() - 2);
  top.ReduceCoin(SafeInt(-10));
  EXPECT_EQ(top.Coin(), std::numeric_limits<int32_t>::max());
}

TEST(PlayerData, MaxLevelNeverLowers) {
  PlayerData p = Make(0, 3, 9);
  p.SetMaxLevel(4);
  EXPECT_EQ(p.MaxLevel(), 9);
  p.SetMaxLevel(11);
  EXPECT_EQ(p.MaxLevel(), 11);
}

TEST(PlayerData, UnlockingChangesTheListEntryInPlace) {
  PlayerData p = Make(0);
  ASSERT_FALSE(p.CubeItems()[1].Unlocked());
  p.CubeItems()[1].SetUnlocked();
  EXPECT_TRUE(p.CubeItems()[1].Unlocked());
}

}  // namespace
