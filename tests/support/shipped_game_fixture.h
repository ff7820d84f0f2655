// The platform fixture with a recording vibrator, for tests that start the
// shipped game.
#pragma once

#include <filesystem>

#include "engine/resource/resources.h"
#include "engine/text/localization.h"
#include "game/game_bootstrap.h"
#include "tests/support/platform_fixture.h"

namespace testing_support {

class ShippedGameTest : public PlatformTest {
 protected:
  ShippedGameTest() : PlatformTest({.recordVibration = true}) {}

  // Starts the shipped game's play scene in English and runs its first frame.
  bool StartShippedPlayScene() {
    halvick::GameStartOptions options;
    options.contentDirectory = HALVICK_CONTENT_DIR;
    options.language = "en";
    if (!halvick::StartGame(options)) return false;
    Step();
    return true;
  }
};

}  // namespace testing_support
