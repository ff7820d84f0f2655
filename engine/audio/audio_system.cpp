/*
 * Models sound as a list of voices with time left: Start adds to it, StopMainVoice removes from it
 * and OnPhase counts it down. An attached device is told of starts, stops, master volume and pause
 * but is not asked what is playing, so the model works the same without one.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/core/time.h"

namespace engine {

AudioSystem& AudioSystem::Current() {
  return EngineSystems::Current().GetOrAdd<AudioSystem>({FramePhase::EndOfFrame});
}

void AudioSystem::SetDevice(AudioDevice* device) {
  device_ = device;
  if (device_ == nullptr) return;
  // A newly attached device takes over the stored volume and pause state; voices already playing
  // are not started on it.
  device_->SetMasterVolume(master_);
  device_->SetPaused(paused_);
}

void AudioSystem::OnApplicationPause(bool paused) {
  paused_ = paused;
  if (device_ != nullptr) device_->SetPaused(paused);
}

void AudioSystem::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  if (device_ != nullptr) device_->SetMasterVolume(master_);
}

uint32_t AudioSystem::Start(ObjectId source, std::shared_ptr<AudioClip> clip, float volume, bool loop, bool oneShot) {
  // A null clip starts nothing and returns 0; ids count up from 1.
  if (!clip) return 0;
  Voice voice{nextId_++, source, clip, volume, static_cast<double>(clip->length()), loop, oneShot};
  // At 1024 entries the oldest 512 go, so the push below leaves 513.
  if (history_.size() >= 1024) history_.erase(history_.begin(), history_.begin() + 512);  // keep it bounded
  history_.push_back({clip->name, volume, oneShot});
  if (device_ != nullptr) device_->Start(voice.id, *clip, volume, loop);
  voices_.push_back(std::move(voice));
  return voices_.back().id;
}

void AudioSystem::StopMainVoice(ObjectId source) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->source == source && !it->oneShot) {
      if (device_ != nullptr) device_->Stop(it->id);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

bool AudioSystem::IsMainVoicePlaying(ObjectId source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source && !v.oneShot; });
}

void AudioSystem::OnPhase(FramePhase) {
  double dt = Time::UnscaledDeltaTime();
  for (auto it = voices_.begin(); it != voices_.end();) {
    // With dt 0.2 a 0.5 s clip goes 0.3, 0.1, -0.1 and is dropped on the third pass; loops are not
    // counted down.
    if (!it->loop) it->remaining -= dt;
    if (!it->loop && it->remaining <= 0.0) {
      it = voices_.erase(it);  // the device lets the clip run out by itself
    } else {
      ++it;
    }
  }
}

}  // namespace engine
