/*
 * Copies the settings between memory and the preferences store, with the flags held there as
 * integers.
 */
#include "game/data/game_setting.h"

#include "engine/prefs/preferences.h"

namespace Tobrenn {

namespace {
// An absent flag reads as 1, so firstRun_ becomes true on a store without entries although the
// member starts false. Any other number, such as 2, reads as false.
bool ReadFlag(const char* key) { return engine::Preferences::GetInt(key, 1) == 1; }
}  // namespace

void GameSetting::Load() {
  firstRun_ = ReadFlag(KEY_FIRST_RUN);
  sfxOn_ = ReadFlag(KEY_SOUND_EFFECT);
  musicOn_ = ReadFlag(KEY_MUSIC);
  vibraOn_ = ReadFlag(KEY_VIBRA);
  intensity_ = engine::Preferences::GetInt(KEY_MOUSE_INTENSITY, 0);
  graphic_ = engine::Preferences::GetInt(KEY_GRAPHIC_QUALITY, 1);
}

void GameSetting::Save() const {
  engine::Preferences::SetInt(KEY_FIRST_RUN, firstRun_ ? 1 : 0);
  engine::Preferences::SetInt(KEY_SOUND_EFFECT, sfxOn_ ? 1 : 0);
  engine::Preferences::SetInt(KEY_MUSIC, musicOn_ ? 1 : 0);
  engine::Preferences::SetInt(KEY_VIBRA, vibraOn_ ? 1 : 0);
  engine::Preferences::SetInt(KEY_MOUSE_INTENSITY, intensity_);
  engine::Preferences::SetInt(KEY_GRAPHIC_QUALITY, graphic_);
  engine::Preferences::Save();
}

}  // namespace Tobrenn
