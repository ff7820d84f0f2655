// The sound device's mix: every playing voice summed in floating point, the
// master volume applied, then headroom and a peak limiter, so that however
// many sounds play at once the output never reaches full scale (no clipping).
//
//   sum of voices x volume x master x kHeadroom  ->  limiter (ceiling kCeiling)
//
// The limiter follows the loudest channel of each frame: when a frame would
// go past the ceiling the gain drops at once, just enough to meet it, and
// recovers over kReleaseSeconds once the peak has passed. A single sound at
// the clips' level passes at kHeadroom without being touched by it.
//
// Pure and single-threaded: the SDL2_mixer device calls Mix from its audio
// thread under its own lock, and tests call it directly, without a sound card.
// Voices hold their samples by shared ownership, so a clip converted anew
// while it plays stays alive until its voice ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class VoiceMixer {
 public:
  static constexpr float kHeadroom = 0.7f;      // about -3 dB on every voice
  static constexpr float kCeiling = 0.9f;       // the limiter's ceiling, about -1 dBFS
  static constexpr float kReleaseSeconds = 0.08f;
  static constexpr int kMaxVoices = 32;         // more at once: the newest one-shot is dropped

  // Samples at the device's rate and channel count, interleaved by frame.
  using Samples = std::shared_ptr<const std::vector<int16_t>>;

  VoiceMixer(int sampleRate, int channels);

  // False when every voice is busy (the sound is dropped).
  bool Play(uint32_t voice, Samples samples, float volume, bool loop);
  void Stop(uint32_t voice);
  void StopAll();
  void SetMasterVolume(float volume);
  // A paused mix writes silence and keeps every voice where it was.
  void SetPaused(bool paused);
  bool IsPlaying(uint32_t voice) const;
  int playingCount() const;

  // Writes `frames` frames of signed 16-bit samples (frames x channels values).
  // Allocates nothing once the first call of the largest size has been made.
  void Mix(int16_t* out, size_t frames);

  int channels() const { return channels_; }

 private:
  struct Voice {
    uint32_t id = 0;  // 0: free
    Samples samples;
    size_t next = 0;  // the next sample to mix
    float volume = 1.0f;
    bool loop = false;
  };

  int sampleRate_;
  int channels_;
  float master_ = 1.0f;
  bool paused_ = false;
  float gain_ = 1.0f;  // the limiter's current gain
  float release_;      // per-frame share of the way back to unity gain
  std::vector<Voice> voices_;
  std::vector<float> bus_;
};

}  // namespace engine
