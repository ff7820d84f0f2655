// Plays clips at its object. Play starts the source's own clip from the start
// (restarting it); PlayOneShot starts an extra voice that overlaps freely with
// everything else.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  void Stop();
  bool isPlaying() const;

  void Awake() override;
  void OnDisable() override;
};

}  // namespace engine
