// Settings in the key-value preferences: defaults, the exactly-1 rule for
// flags, and a save and restart that restores all but appRated.
#include "game/data/game_setting.h"

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "game/data/quality_setting.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/platform_fixture.h"

namespace {

using engine::Preferences;
using Tobrenn::GameSetting;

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
  EXPECT_TRUE(s.firstRun());
  EXPECT_TRUE(s.musicOn());
  EXPECT_TRUE(s.sfxOn());
  EXPECT_TRUE(s.vibraOn());
  EXPECT_FALSE(s.appRated());
  EXPECT_EQ(s.intensity(), 0);
  EXPECT_EQ(s.graphic(), 1);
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
  EXPECT_FALSE(s.sfxOn());
  EXPECT_FALSE(s.musicOn());
  EXPECT_FALSE(s.vibraOn());
  EXPECT_TRUE(s.firstRun());
  EXPECT_EQ(s.intensity(), 37);
  EXPECT_EQ(s.graphic(), 9);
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
  EXPECT_FALSE(loaded.firstRun());
  EXPECT_FALSE(loaded.sfxOn());
  EXPECT_FALSE(loaded.musicOn());
  EXPECT_FALSE(loaded.vibraOn());
  EXPECT_FALSE(loaded.appRated());
  EXPECT_EQ(loaded.intensity(), 4);
  EXPECT_EQ(loaded.graphic(), 2);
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
