// Owns the sound device of a run and lends it to the audio system while it
// lives. However the scope that holds it ends (the last frame, a closed
// window, a quit signal, an error after the device opened, an exception), the
// system lets go of the device first, then the device closes; nothing of the
// engine that outlives the lease (its teardown stops voices) reaches it.
// Make it after the engine whose audio system it feeds.
#pragma once

#include <memory>

#include "engine/audio/audio_device.h"

namespace engine {

class AudioSystem;

class AudioDeviceLease {
 public:
  // `device` may be null (headless, no sound device): the system stays silent.
  AudioDeviceLease(AudioSystem& system, std::unique_ptr<AudioDevice> device);
  ~AudioDeviceLease();
  AudioDeviceLease(const AudioDeviceLease&) = delete;
  AudioDeviceLease& operator=(const AudioDeviceLease&) = delete;

  AudioDevice* device() const { return device_.get(); }

 private:
  AudioSystem& system_;
  std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
