// Where voices are heard: a real device (SDL2_mixer, in the window build) or
// none. The audio system keeps the model of what plays and for how long; a
// device only mirrors it.
#pragma once

#include <cstdint>

namespace engine {

struct AudioClip;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts a voice; the id is the audio system's.
  virtual void Start(uint32_t voice, const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(uint32_t voice) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // While the application is paused the device is silent; voices resume where they were.
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
