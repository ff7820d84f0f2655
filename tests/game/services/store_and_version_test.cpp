// Store detection from the package name and the version comparison, as
// tables of the cases a published build meets.
#include <gtest/gtest.h>

#include "game/services/store_ultils.h"
#include "game/services/ultility.h"

namespace {

using Tobrenn::StoreName;
using Tobrenn::StoreUltils;

TEST(StoreUltils, TheStoreComesFromThePackageName) {
  struct Case {
    const char* identifier;
    StoreName store;
  };
  const Case cases[] = {
      {"com.x.game.huawei", StoreName::Huawei},
      {"com.x.game", StoreName::GooglePlay},
      {"com.x.gsport", StoreName::GalaxyStore},  // ".gs" anywhere, tested first
      {"com.x.game.gs.huawei", StoreName::GalaxyStore},
      {"com.x.game.migc", StoreName::MiGetApp},
      {"com.x.game.qooapp", StoreName::QooApp},
      {"com.x.game.HUAWEI", StoreName::GooglePlay},  // case-sensitive
      {"", StoreName::GooglePlay},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoreUltils::StoreFromIdentifier(c.identifier), c.store) << c.identifier;
  }
}

TEST(Ultility, CompareVersionFollowsItsRules) {
  struct Case {
    const char* v1;
    const char* v2;
    int result;
  };
  const Case cases[] = {
      {"1.2.0", "1.2", 0},   {"1.10", "1.9", 1},      {"2.0", "10.0", -1}, {"1.3_7", "1.2_99", 1},
      {"1.2_5", "1.2", 0},   {"", "", 0},             {"", "1", -1},       {"1", "", 1},
      {"0.1", "1.0.0", -1},  {"1.0.1", "1.0", 1},     {"1.2.", "1.2", 0},  {"a", "1", 1},  // 'a' counts as 49
      {"4294967297", "1", 0},  // wraps at 32 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ultility::CompareVersion(c.v1, c.v2), c.result) << c.v1 << " vs " << c.v2;
    EXPECT_EQ(Ultility::CompareVersion(c.v2, c.v1), -c.result) << c.v2 << " vs " << c.v1;
  }
}

}  // namespace
