/*
 * Hands the system a borrowed pointer for the lease's lifetime, clearing it on destruction while
 * the device still exists.
 */
#include "engine/audio/audio_device_lease.h"

#include "engine/audio/audio_system.h"

namespace engine {

AudioDeviceLease::AudioDeviceLease(AudioSystem& system, std::unique_ptr<AudioDevice> device)
    : system_(system), device_(std::move(device)) {
  system_.SetDevice(device_.get());
}

AudioDeviceLease::~AudioDeviceLease() {
  system_.SetDevice(nullptr);
  device_.reset();
}

}  // namespace engine
