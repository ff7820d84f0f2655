// An engine with the platform set up the way the game needs it, made once
// here for every fixture of the game: the application's identity and folders
// and the preferences in a temporary data folder, a scripted finger as the
// input source and, on request, a recording vibrator. A restarted engine gets
// the same set-up on the same folder, as a new run of the program.
//
// Everything else of a run (screen, quality, resources, texts, singletons,
// time) starts clean with each engine and goes with it; only the vibrator, a
// service of the process, is put back.
#pragma once

#include <memory>
#include <utility>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/application.h"
#include "engine/platform/recording_vibrator.h"
#include "engine/platform/vibration.h"
#include "engine/prefs/preferences.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

struct PlatformOptions {
  engine::Engine::Options engine;
  bool recordVibration = false;  // a recording vibrator (one that can vibrate) in place of the desktop's
};

class PlatformTest : public EngineTest {
 protected:
  explicit PlatformTest(PlatformOptions options = {}) : EngineTest(options.engine), options_(options) {}

  void SetUp() override {
    if (options_.recordVibration) {
      previousVibrator_ = engine::Vibration::SetBackend(std::make_unique<engine::RecordingVibrator>(true));
    }
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    if (options_.recordVibration) engine::Vibration::SetBackend(std::move(previousVibrator_));
  }
  void OnEngineStarted() override {
    engine::Application::Configure({"com.test.halvick", "1.0", "halvick-test", data_.Path()});
    engine::Preferences::Open(data_.Path());
    engine::Input::System().SetSource(&input_);
  }

  halvick::test::TempDir data_;
  engine::ScriptedInput input_;

 private:
  PlatformOptions options_;
  std::unique_ptr<engine::Vibrator> previousVibrator_;
};

}  // namespace testing_support
