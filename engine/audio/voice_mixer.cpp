/*
 * Mixes a fixed set of voice slots into interleaved 16-bit output. Play fills a free slot; Mix
 * advances each busy slot's read position while adding it to a float bus, then scales and limits
 * the bus frame by frame. Calls share the slots and gains with no lock here, so callers on several
 * threads must serialise them.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// At 44100 Hz release_ is 1 - exp(-1 / 3528), about 0.00028 a frame, so 3528 frames close about
// 63% of the gap to unity gain.
VoiceMixer::VoiceMixer(int sampleRate, int channels)
    : sampleRate_(std::max(sampleRate, 1)),
      channels_(std::max(channels, 1)),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate_)))),
      voices_(kMaxVoices) {}

bool VoiceMixer::Play(uint32_t voice, Samples samples, float volume, bool loop) {
  // At least one whole frame is required: a looping empty clip would wrap to 0 in Mix and read
  // past its end.
  if (voice == 0 || !samples || samples->size() < static_cast<size_t>(channels_)) return false;
  for (Voice& v : voices_) {
    if (v.id != 0) continue;
    // A finished voice kept its samples (the mixing thread frees nothing): they go here.
    v = Voice{voice, std::move(samples), 0, std::clamp(volume, 0.0f, 1.0f), loop};
    return true;
  }
  return false;
}

void VoiceMixer::Stop(uint32_t voice) {
  for (Voice& v : voices_) {
    // Play accepts an id already in use, so the search goes on past the first match.
    if (v.id == voice && voice != 0) v = Voice{};
  }
}

void VoiceMixer::StopAll() {
  for (Voice& v : voices_) v = Voice{};
}

void VoiceMixer::SetMasterVolume(float volume) { master_ = std::clamp(volume, 0.0f, 1.0f); }

void VoiceMixer::SetPaused(bool paused) { paused_ = paused; }

bool VoiceMixer::IsPlaying(uint32_t voice) const {
  return voice != 0 && std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

int VoiceMixer::playingCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

void VoiceMixer::Mix(int16_t* out, size_t frames) {
  const size_t count = frames * static_cast<size_t>(channels_);
  if (paused_) {
    std::fill(out, out + count, int16_t{0});
    return;
  }
  if (bus_.size() < count) bus_.resize(count);
  std::fill(bus_.begin(), bus_.begin() + static_cast<std::ptrdiff_t>(count), 0.0f);

  for (Voice& v : voices_) {
    if (v.id == 0) continue;
    const std::vector<int16_t>& samples = *v.samples;
    const float gain = v.volume / 32767.0f;
    for (size_t i = 0; i < count; ++i) {
      if (v.next >= samples.size()) {
        if (!v.loop) break;
        v.next = 0;
      }
      bus_[i] += static_cast<float>(samples[v.next++]) * gain;
    }
    if (!v.loop && v.next >= samples.size()) v.id = 0;  // ended; its samples wait for the next Play
  }

  // Headroom, then the limiter on the loudest channel of each frame.
  const float scale = master_ * kHeadroom;
  const auto channels = static_cast<size_t>(channels_);
  for (size_t f = 0; f < frames; ++f) {
    float* frame = bus_.data() + f * channels;
    float peak = 0.0f;
    for (size_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c] * scale));
    // With master at 1, two full-scale voices peak at 1.4, so the target is 0.9 / 1.4, about 0.64;
    // one alone peaks at 0.7 and gets 1.
    const float target = peak > kCeiling ? kCeiling / peak : 1.0f;
    gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;
    for (size_t c = 0; c < channels; ++c) {
      const float s = std::clamp(frame[c] * scale * gain_, -kCeiling, kCeiling);
      out[f * channels + c] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
  }
}

}  // namespace engine
