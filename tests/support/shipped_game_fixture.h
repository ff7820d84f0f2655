// An engine with the platform set up the way the game needs it (application
// folders in a temporary directory, preferences, a recording vibrator, a
// scripted finger), for tests that start the shipped game; everything is put
// back afterwards.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/application.h"
#include "engine/platform/recording_vibrator.h"
#include "engine/platform/vibration.h"
#include "engine/prefs/preferences.h"
#include "engine/resource/resources.h"
#include "engine/text/localization.h"
#include "game/game_bootstrap.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class ShippedGameTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::Configure({"com.test.halvick", "1.0", "halvick-test", data_.Path()});
    engine::Preferences::Open(data_.Path());
    previousVibrator_ = engine::Vibration::SetBackend(std::make_unique<engine::RecordingVibrator>(true));
    engine::Input::System().SetSource(&input_);
    previousContent_ = engine::Resources::contentDirectory();
  }
  void TearDown() override {
    engine::Input::System().SetSource(nullptr);
    engine::Vibration::SetBackend(std::move(previousVibrator_));
    engine::Preferences::Close();
    engine::Application::Reset();
    engine::Localization::Clear();
    engine::Resources::SetContentDirectory(previousContent_);
    EngineTest::TearDown();
  }

  // Starts the shipped game's play scene in English and runs its first frame.
  bool StartShippedPlayScene() {
    halvick::GameStartOptions options;
    options.contentDirectory = HALVICK_CONTENT_DIR;
    options.language = "en";
    if (!halvick::StartGame(options)) return false;
    Step();
    return true;
  }

  halvick::test::TempDir data_;
  engine::ScriptedInput input_;
  std::unique_ptr<engine::Vibrator> previousVibrator_;
  std::filesystem::path previousContent_;
};

}  // namespace testing_support
