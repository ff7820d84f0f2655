// The audio system's device on SDL2_mixer: every voice plays on a mixer
// channel of its own, so one-shots overlap; loops repeat until stopped; the
// master volume is the mixer's. Each clip is converted from its PCM buffer to
// a mixer chunk the first time it plays and kept while the device lives.
//
// Without a sound device (headless runs, machines without audio) Open returns
// nullptr and the game runs silent, saying so once in the log.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"

struct Mix_Chunk;

namespace engine {

// Logs the "running silent" message the first time only.
class SilentNotice {
 public:
  // True when this call logged.
  static bool Report(std::string_view reason);
  static void ResetForTests();
};

class SdlMixerDevice final : public AudioDevice {
 public:
  static constexpr int kChannels = 32;

  // Opens the default sound device; nullptr (and the silent notice) when
  // there is none or `headless` is set.
  static std::unique_ptr<SdlMixerDevice> Open(bool headless);
  ~SdlMixerDevice() override;
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  void Start(uint32_t voice, const AudioClip& clip, float volume, bool loop) override;
  void Stop(uint32_t voice) override;
  void SetMasterVolume(float volume) override;

 private:
  struct Converted {
    const void* samples = nullptr;  // the clip's buffer when converted: a different buffer is another clip
    size_t sampleCount = 0;
    Mix_Chunk* chunk = nullptr;
    std::vector<int16_t> pcm;  // the chunk's bytes
  };

  SdlMixerDevice(int frequency, int channels);
  Mix_Chunk* ChunkFor(const AudioClip& clip);

  int frequency_ = 44100;
  int outputChannels_ = 2;
  std::unordered_map<const AudioClip*, Converted> chunks_;
  std::vector<uint32_t> channelVoice_;  // which voice each mixer channel plays
};

// Resamples and spreads a clip to the device's rate and channel count as
// signed 16-bit samples (nearest-sample resampling: the game's clips are made
// at the device rate, so it is rarely used).
std::vector<int16_t> ConvertForDevice(const struct PcmBuffer& pcm, int frequency, int channels);

}  // namespace engine
