// Building blocks of the synthesised sounds: tones with pitch glides, filtered
// noise, envelopes, and the final level and fade. All write into a mono float
// buffer at a given sample rate; nothing here is random but the fixed-seed
// noise.
#pragma once

#include <cstdint>
#include <vector>

namespace halvick::art::synth {

enum class Wave { Sine, Triangle, Square };

// Attack, then exponential decay; the note always ends at silence.
struct Envelope {
  float attack = 0.005f;  // seconds of linear rise
  float decay = 6.0f;     // per second; 0 holds the level
  float release = 0.02f;  // seconds of fade at the end of the note
};

struct Tone {
  float start = 0.0f;     // seconds into the buffer
  float duration = 0.1f;  // seconds
  float fromHz = 440.0f;  // pitch at the start, gliding exponentially to toHz
  float toHz = 440.0f;
  float amplitude = 0.5f;
  Wave wave = Wave::Sine;
  Envelope envelope;
  float vibratoHz = 0.0f;     // pitch wobble rate
  float vibratoDepth = 0.0f;  // as a fraction of the pitch
};

struct Noise {
  float start = 0.0f;
  float duration = 0.1f;
  float amplitude = 0.5f;
  float fromCutoffHz = 4000.0f;  // one-pole low-pass, gliding to toCutoffHz
  float toCutoffHz = 4000.0f;
  Envelope envelope;
  uint32_t seed = 1;
};

// A buffer of silence long enough for `seconds`.
std::vector<float> Silence(int sampleRate, float seconds);
void AddTone(std::vector<float>& buffer, int sampleRate, const Tone& tone);
void AddNoise(std::vector<float>& buffer, int sampleRate, const Noise& noise);
// Scales so that the largest sample is `peak`, then fades the first and last
// `fadeSeconds` so that the clip starts and ends without a click.
void Finish(std::vector<float>& buffer, int sampleRate, float peak = 0.89f, float fadeSeconds = 0.003f);

}  // namespace halvick::art::synth
