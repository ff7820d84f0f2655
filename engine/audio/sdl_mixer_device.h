// The audio system's device on SDL2_mixer. SDL2_mixer opens the sound device
// and calls our mix (engine/audio/voice_mixer.h) as its music hook on its
// audio thread; every voice is a voice of that mix, so one-shots overlap,
// loops repeat until stopped, and the sum goes through headroom and a limiter
// instead of clipping. Each clip is converted from its PCM buffer to the
// device's rate and channels the first time it plays and kept while the
// device lives. Calls from the main thread and the mix take one lock. In a
// browser build SDL's own audio opens the device and calls the same mix.
//
// Without a sound device (headless runs, machines without audio) Open returns
// nullptr and the game runs silent, saying so once in the log.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_stdinc.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/voice_mixer.h"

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
  // Opens the default sound device; nullptr (and the silent notice) when
  // there is none or `headless` is set.
  static std::unique_ptr<SdlMixerDevice> Open(bool headless);
  ~SdlMixerDevice() override;
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  void Start(uint32_t voice, const AudioClip& clip, float volume, bool loop) override;
  void Stop(uint32_t voice) override;
  void SetMasterVolume(float volume) override;
  void SetPaused(bool paused) override;

 private:
  struct Converted {
    const void* samples = nullptr;  // the clip's buffer when converted: a different buffer is another clip
    size_t sampleCount = 0;
    VoiceMixer::Samples pcm;
  };

  SdlMixerDevice(int frequency, int channels);
  VoiceMixer::Samples SamplesFor(const AudioClip& clip);
  static void SDLCALL MixHook(void* device, Uint8* stream, int bytes);

  int frequency_ = 44100;
  int outputChannels_ = 2;
  std::unordered_map<const AudioClip*, Converted> converted_;  // main thread only
  std::mutex lock_;                                             // guards mixer_
  VoiceMixer mixer_;
};

// Resamples and spreads a clip to the device's rate and channel count as
// signed 16-bit samples (nearest-sample resampling: the game's clips are made
// at the device rate, so it is rarely used).
std::vector<int16_t> ConvertForDevice(const struct PcmBuffer& pcm, int frequency, int channels);

}  // namespace engine
