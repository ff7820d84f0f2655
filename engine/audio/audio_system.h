// What is playing, for how long, and at what volume. Voices advance in real
// time (sound does not slow down with the game's time scale). Without a device
// the game runs silent, and tests read the model: which clips were started and
// which are still playing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine_system.h"
#include "engine/scene/object.h"

namespace engine {

class AudioDevice;

class AudioSystem : public EngineSystem {
 public:
  AudioSystem() {
    voices_.reserve(64);
    history_.reserve(1024);  // its bound
  }
  struct Voice {
    uint32_t id = 0;
    ObjectId source;  // the AudioSource that plays it
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    double remaining = 0.0;
    bool loop = false;
    bool oneShot = false;
  };
  struct Played {
    std::string clip;
    float volume;
    bool oneShot;
  };

  void OnPhase(FramePhase phase) override;
  void OnApplicationPause(bool paused) override;
  // Not owned; nullptr plays nothing.
  void SetDevice(AudioDevice* device);

  uint32_t Start(ObjectId source, std::shared_ptr<AudioClip> clip, float volume, bool loop, bool oneShot);
  void StopMainVoice(ObjectId source);
  bool IsMainVoicePlaying(ObjectId source) const;

  float masterVolume() const { return master_; }
  void SetMasterVolume(float volume);

  const std::vector<Voice>& voices() const { return voices_; }
  // Every clip started since the last ClearHistory, in order.
  const std::vector<Played>& history() const { return history_; }
  void ClearHistory() { history_.clear(); }

  static AudioSystem& Current();

 private:
  AudioDevice* device_ = nullptr;
  std::vector<Voice> voices_;
  std::vector<Played> history_;
  uint32_t nextId_ = 1;
  float master_ = 1.0f;
  bool paused_ = false;
};

// The global listener volume, the game's master volume.
class AudioListener {
 public:
  static float volume() { return AudioSystem::Current().masterVolume(); }
  static void SetVolume(float volume) { AudioSystem::Current().SetMasterVolume(volume); }
};

}  // namespace engine
