/*
 * Renders tones and filtered noise into a float buffer and finishes the mix. AddTone and AddNoise
 * work alike: Span turns their times into a clipped sample range, and each sample in it is a
 * source value times amplitude and envelope, added to what is there. Pitch and cutoff glide by a
 * constant ratio per unit of time. Finish belongs last, since it scales the whole buffer by its
 * peak.
 */
#include "game/art/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/art/art_random.h"

namespace halvick::art::synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Product of three factors, with t in seconds from the start of the note. With attack 0.005, decay
// 6, release 0.02 and duration 0.1, at t = 0.09 the rise is 1, the fall exp(-0.51) = 0.60 and the
// release 0.5, giving 0.30. An attack or release of 0 skips that ramp and avoids a division by
// zero.
float EnvelopeAt(const Envelope& e, float t, float duration) {
  const float rise = e.attack > 0.0f ? std::min(t / e.attack, 1.0f) : 1.0f;
  const float fall = std::exp(-e.decay * std::max(t - e.attack, 0.0f));
  const float left = duration - t;
  const float release = e.release > 0.0f ? std::clamp(left / e.release, 0.0f, 1.0f) : 1.0f;
  return rise * fall * release;
}

float Oscillator(Wave wave, float phase) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      // Runs from 1 at phase 0 through 0 at 0.25 to -1 at 0.5. It starts at its peak, so a
      // triangle tone needs an attack to begin without a click.
      return 1.0f - 4.0f * std::fabs(phase - std::floor(phase + 0.5f));
    case Wave::Square:
      // Softened edges keep it from buzzing harshly.
      return std::tanh(4.0f * std::sin(kTwoPi * phase));
  }
  return 0.0f;
}

// Sample range [first, last) of a span of time, clipped to the buffer.
void Span(const std::vector<float>& buffer, int rate, float start, float duration, size_t& first, size_t& last) {
  // Negative times are raised to 0 before the cast, because converting a negative float to an
  // unsigned type is undefined.
  first = static_cast<size_t>(std::max(0.0f, std::round(start * static_cast<float>(rate))));
  last = static_cast<size_t>(std::max(0.0f, std::round((start + duration) * static_cast<float>(rate))));
  first = std::min(first, buffer.size());
  last = std::min(last, buffer.size());
}

}  // namespace

std::vector<float> Silence(int sampleRate, float seconds) {
  return std::vector<float>(static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * static_cast<float>(sampleRate))),
                            0.0f);
}

void AddTone(std::vector<float>& buffer, int sampleRate, const Tone& tone) {
  size_t first = 0, last = 0;
  Span(buffer, sampleRate, tone.start, tone.duration, first, last);
  const float rate = static_cast<float>(sampleRate);
  const float ratio = tone.fromHz > 0.0f ? tone.toHz / tone.fromHz : 1.0f;
  float phase = 0.0f;
  for (size_t i = first; i < last; ++i) {
    const float t = static_cast<float>(i - first) / rate;
    const float progress = tone.duration > 0.0f ? t / tone.duration : 0.0f;
    // Equal times give equal intervals: halfway through a glide from 260 to 1300 Hz the pitch is
    // 581 Hz, not the mean of 780.
    float hz = tone.fromHz * std::pow(ratio, progress);
    if (tone.vibratoHz > 0.0f) hz *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
    buffer[i] += tone.amplitude * EnvelopeAt(tone.envelope, t, tone.duration) * Oscillator(tone.wave, phase);
    // The phase is summed step by step instead of computed from hz * t, so a changing pitch bends
    // the wave without jumps. Keeping only the fraction preserves float precision in long tones.
    phase += hz / rate;
    phase -= std::floor(phase);
  }
}

void AddNoise(std::vector<float>& buffer, int sampleRate, const Noise& noise) {
  size_t first = 0, last = 0;
  Span(buffer, sampleRate, noise.start, noise.duration, first, last);
  const float rate = static_cast<float>(sampleRate);
  const float ratio = noise.fromCutoffHz > 0.0f ? noise.toCutoffHz / noise.fromCutoffHz : 1.0f;
  ArtRandom random(noise.seed);
  float filtered = 0.0f;
  for (size_t i = first; i < last; ++i) {
    const float t = static_cast<float>(i - first) / rate;
    const float progress = noise.duration > 0.0f ? t / noise.duration : 0.0f;
    const float cutoff = noise.fromCutoffHz * std::pow(ratio, progress);
    // Share of the way the filter moves towards each new random value: about 0.51 for a 5000 Hz
    // cutoff at 44.1 kHz, but 0.07 for 500 Hz, which sounds duller and quieter.
    const float alpha = 1.0f - std::exp(-kTwoPi * cutoff / rate);
    filtered += alpha * (random.Bipolar() - filtered);
    buffer[i] += noise.amplitude * EnvelopeAt(noise.envelope, t, noise.duration) * filtered;
  }
}

void Finish(std::vector<float>& buffer, int sampleRate, float peak, float fadeSeconds) {
  // Fade first, so that the level set afterwards is the true peak.
  const size_t fade = std::min(buffer.size() / 2, static_cast<size_t>(fadeSeconds * static_cast<float>(sampleRate)));
  // At 44.1 kHz, 0.003 s is 132 samples. The factor is 0 for the outermost sample at either end,
  // and the limit of half the buffer keeps the two fades from overlapping in very short clips.
  for (size_t i = 0; i < fade; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(fade);
    buffer[i] *= k;
    buffer[buffer.size() - 1 - i] *= k;
  }
  float largest = 0.0f;
  for (float s : buffer) largest = std::max(largest, std::fabs(s));
  // A silent buffer has no peak to scale by and stays as it is.
  if (largest > 0.0f) {
    const float gain = peak / largest;
    for (float& s : buffer) s *= gain;
  }
}

}  // namespace halvick::art::synth
