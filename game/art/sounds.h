// The game's sound effects, synthesised at start-up: mono, 44.1 kHz, float
// samples peaking at 0.89, starting and ending in silence. The same id always
// gives the same samples.
#pragma once

#include <string_view>

#include "engine/audio/pcm_buffer.h"

namespace halvick::art {

enum class SoundId {
  Coin,         // bright two-tone ding
  CubePickup,   // pop
  Impact,       // thud with a crunch of noise
  WaterSplash,  // filtered noise burst with bubbles
  SpeedUp,      // rising sweep
  Magnet,       // wobble
  ButtonTap,    // click
  Win,          // major arpeggio
  Fail,         // descending jingle
};
inline constexpr int kSoundCount = 9;
inline constexpr int kSoundSampleRate = 44100;

// Short lowercase name: "coin", "cube", "impact", "water", "speedup",
// "magnet", "tap", "win", "fail".
std::string_view SoundName(SoundId id);
// Length of the clip in seconds.
float SoundDuration(SoundId id);
engine::PcmBuffer MakeSound(SoundId id);

}  // namespace halvick::art
