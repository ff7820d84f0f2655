// The shipped game started from its loading scene, for tests of the platform
// services as a player meets them: widgets are tapped where they are drawn,
// addresses the game opens are recorded instead of launched.
#pragma once

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/game_bootstrap.h"
#include "game/ui/show_screen.h"
#include "tests/support/platform_doubles.h"
#include "tests/support/shipped_game_fixture.h"

namespace halvick::test {

class ShippedServicesTest : public testing_support::ShippedGameTest {
 protected:
  // Steps frames until the play scene shows its main menu: at most 10 s of
  // real time, since a fetch may be in flight. Returns the frames stepped.
  int StartShipped(const std::string& remoteConfig = "", int timeoutMs = 3000) {
    halvick::GameStartOptions options;
    options.contentDirectory = HALVICK_CONTENT_DIR;
    options.language = "en";
    options.scene = "Loading";
    options.remoteConfig = remoteConfig;
    options.remoteConfigTimeoutMs = timeoutMs;
    EXPECT_TRUE(halvick::StartGame(options));
    int frames = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!halvick::MainMenuShown() && std::chrono::steady_clock::now() < end) {
      Step();
      ++frames;
    }
    EXPECT_TRUE(halvick::MainMenuShown());
    return frames;
  }

  UrlRecorder urls_;
};

}  // namespace halvick::test
