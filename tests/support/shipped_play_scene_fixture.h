// The shipped play scene started and its first frame run, with the save-data
// loader it made, for tests of the panels shown over it.
#pragma once

#include <gtest/gtest.h>

#include "game/data/database_loader.h"
#include "tests/support/shipped_game_fixture.h"

namespace testing_support {

class ShippedPlaySceneTest : public ShippedGameTest {
 protected:
  void SetUp() override {
    ShippedGameTest::SetUp();
    loader = StartShippedPlayScene();
    ASSERT_NE(loader, nullptr);
  }

  DatabaseLoader* loader = nullptr;
};

}  // namespace testing_support
