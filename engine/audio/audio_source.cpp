/*
 * Forwards playback to the current AudioSystem under this source's Id, keeping no playing state
 * here.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"

namespace engine {

void AudioSource::Play() {
  AudioSystem& audio = AudioSystem::Current();
  // Start only adds a voice, so without this a second Play would overlap the first.
  audio.StopMainVoice(Id());
  audio.Start(Id(), clip, volume, loop, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  AudioSystem::Current().Start(Id(), oneShot, volume * volumeScale, false, true);
}

void AudioSource::Stop() { AudioSystem::Current().StopMainVoice(Id()); }

bool AudioSource::isPlaying() const { return AudioSystem::Current().IsMainVoicePlaying(Id()); }

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

// One-shots play on, since Stop ends only the main voice.
void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
