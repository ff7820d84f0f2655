// The player's settings, one integer preference per setting. Made and loaded
// by DatabaseLoader when it is created, changed in memory by the settings
// dialog, written back by the game controller on pause changes and at quit.
#pragma once

#include <cstdint>

namespace Tobrenn {

class GameSetting {
 public:
  // Preference keys.
  static constexpr const char* KEY_FIRST_RUN = "first";
  static constexpr const char* KEY_SOUND_EFFECT = "sfx";
  static constexpr const char* KEY_MUSIC = "music";
  static constexpr const char* KEY_VIBRA = "vibra";
  static constexpr const char* KEY_MOUSE_INTENSITY = "mouse";
  static constexpr const char* KEY_GRAPHIC_QUALITY = "graphic";

  // Reads the six keys (absent: first, sfx, music, vibra 1; mouse 0; graphic 1).
  // A flag is true only when its entry is exactly 1. appRated is left alone.
  void Load();
  // Writes the six keys (flags as 1 or 0), then flushes the preferences.
  void Save() const;

  bool firstRun() const { return firstRun_; }
  void SetFirstRun(bool value) { firstRun_ = value; }
  bool musicOn() const { return musicOn_; }
  void SetMusicOn(bool value) { musicOn_ = value; }
  bool sfxOn() const { return sfxOn_; }
  void SetSfxOn(bool value) { sfxOn_ = value; }
  bool vibraOn() const { return vibraOn_; }
  void SetVibraOn(bool value) { vibraOn_ = value; }
  // Neither loaded nor saved.
  bool appRated() const { return appRated_; }
  void SetAppRated(bool value) { appRated_ = value; }
  // Steering sensitivity level, used as read.
  int32_t intensity() const { return intensity_; }
  void SetIntensity(int32_t value) { intensity_ = value; }
  // Graphics quality: 0 low, 1 medium, 2 high.
  int32_t graphic() const { return graphic_; }
  void SetGraphic(int32_t value) { graphic_ = value; }

 private:
  bool firstRun_ = false;
  bool musicOn_ = true;
  bool sfxOn_ = true;
  bool vibraOn_ = true;
  bool appRated_ = false;
  int32_t intensity_ = 0;
  int32_t graphic_ = 1;
};

}  // namespace Tobrenn
