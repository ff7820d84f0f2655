// Settings in the key-value preferences: defaults, the exactly-1 rule for
// flags, and a save and restart that restores all but appRated.
#include "game/data/game_setting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "game/data/quality_setting.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/platform_fixture.h"

namespace {

using engine::Preferences;
using Tobrenn::GameSetting;

// What a GameSetting holds, to compare in one expectation.
struct Held {
  bool firstRun, musicOn, sfxOn, vibraOn, appRated;
  int32_t intensity, graphic;
  bool operator==(const Held&) const = default;
};

Held HeldBy(const GameSetting& s) {
  return {s.firstRun(), s.musicOn(), s.sfxOn(), s.vibraOn(), s.appRated(), s.intensity(), s.graphic()};
}

void PrintTo(const Held& h, std::ostream* out) {
  *out << "first " << h.firstRun << ", music " << h.musicOn << ", sfx " << h.sfxOn << ", vibra " << h.vibraOn
       << ", rated " << h.appRated << ", intensity " << h.intensity << ", graphic " << h.graphic;
}

class GameSettingTest : public testing_support::PlatformTest {
 protected:
  // Drops everything in memory and reads the folder again.
  void Restart() { RestartEngine(); }
};

TEST_F(GameSettingTest, EmptyPreferencesGiveTheDefaults) {
  GameSetting made;
  EXPECT_FALSE(made.firstRun());  // a new record, before Load
  GameSetting s;
  s.Load();
  EXPECT_EQ(HeldBy(s), (Held{.firstRun = true, .musicOn = true, .sfxOn = true, .vibraOn = true, .appRated = false,
                             .intensity = 0, .graphic = 1}));
}

TEST_F(GameSettingTest, AFlagIsOnOnlyWhenItsEntryIsExactlyOne) {
  Preferences::SetInt("sfx", 2);
  Preferences::SetInt("music", 0);
  Preferences::SetInt("vibra", -1);
  Preferences::SetInt("first", 1);
  Preferences::SetInt("mouse", 37);  // out of the slider's range: used as read
  Preferences::SetInt("graphic", 9);
  GameSetting s;
  s.Load();
  EXPECT_EQ(HeldBy(s), (Held{.firstRun = true, .musicOn = false, .sfxOn = false, .vibraOn = false, .appRated = false,
                             .intensity = 37, .graphic = 9}));
}

TEST_F(GameSettingTest, SaveThenRestartRestoresAllButAppRated) {
  GameSetting s;
  s.Load();
  s.SetFirstRun(false);
  s.SetSfxOn(false);
  s.SetMusicOn(false);
  s.SetVibraOn(false);
  s.SetAppRated(true);
  s.SetIntensity(4);
  s.SetGraphic(2);
  s.Save();
  EXPECT_EQ(Preferences::GetInt("first", -1), 0);
  EXPECT_EQ(Preferences::GetInt("sfx", -1), 0);
  Restart();
  GameSetting loaded;
  loaded.Load();
  EXPECT_EQ(HeldBy(loaded), (Held{.firstRun = false, .musicOn = false, .sfxOn = false, .vibraOn = false,
                                  .appRated = false, .intensity = 4, .graphic = 2}));
  // Flags are written as 1 or 0.
  loaded.SetSfxOn(true);
  loaded.Save();
  EXPECT_EQ(Preferences::GetInt("sfx", -1), 1);
}

// The pacing settings go with the test's engine.
class QualitySettingTest : public testing_support::EngineTest {};

TEST_F(QualitySettingTest, FixesFramePacingBeforeTheFirstFrame) {
  engine::Application::SetVSyncCount(1);
  engine::Application::SetTargetFrameRate(30);
  engine::GameObject::Create("Quality")->AddComponent<QualitySetting>();
  EXPECT_EQ(engine::Application::TargetFrameRate(), 30);  // Start comes with the next frame
  Step();
  EXPECT_EQ(engine::Application::VSyncCount(), 0);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
}

}  // namespace
