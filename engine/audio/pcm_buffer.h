// A clip of sound as plain samples: what synthesis produces and what the
// audio device is fed. Samples are floats, nominally in [-1, 1], interleaved
// by frame when there are two channels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct PcmBuffer {
  int sampleRate = 44100;  // frames per second
  int channels = 1;        // 1 mono, 2 stereo (left, right)
  std::vector<float> samples;

  size_t FrameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  // Seconds of sound.
  float Duration() const {
    return sampleRate > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(sampleRate) : 0.0f;
  }
  bool Empty() const { return samples.empty(); }
  // Largest absolute sample.
  float Peak() const;
  // The samples as signed 16-bit, clamped to [-1, 1] first.
  std::vector<int16_t> ToInt16() const;
};

}  // namespace engine
