/*
 * Computes sound clips from formulas, one small recipe function per sound. MakeSound allocates
 * silence of the length listed in kSounds, lets the recipe for the id mix tones and noise into it,
 * and has synth::Finish fade and level the result. Recipes only add to the buffer, with times in
 * seconds from the start of the clip, so layers may overlap freely. Amplitudes matter only
 * relative to each other within one clip, because the final level is set at the end.
 */
#include "game/art/sounds.h"

#include <array>
#include <cmath>

#include "game/art/art_random.h"
#include "game/art/synth.h"

namespace halvick::art {
namespace {

using synth::AddNoise;
using synth::AddTone;
using synth::Envelope;
using synth::Noise;
using synth::Tone;
using synth::Wave;

struct SoundInfo {
  std::string_view name;
  float duration;
};

// Indexed by the value of SoundId, so the rows must stay in the order of the enum. The durations
// also set the buffer length: a recipe that runs past its row's duration is cut off there.
constexpr std::array<SoundInfo, kSoundCount> kSounds = {{
    {"coin", 0.35f},
    {"cube", 0.15f},
    {"impact", 0.4f},
    {"water", 0.5f},
    {"speedup", 0.6f},
    {"magnet", 0.6f},
    {"tap", 0.06f},
    {"win", 1.5f},
    {"fail", 1.2f},
}};

constexpr int kRate = kSoundSampleRate;

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
float Note(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// A note with a soft octave above it, for a bell-like timbre.
void Bell(std::vector<float>& b, float start, float duration, float hz, float amplitude, float decay) {
  AddTone(b, kRate, {start, duration, hz, hz, amplitude, Wave::Sine, {0.002f, decay, 0.02f}});
  // The octave decays 1.8 times as fast as the note itself, so the strike is bright and the tail
  // is nearly a pure sine.
  AddTone(b, kRate,
          {start, duration, hz * 2.0f, hz * 2.0f, amplitude * 0.3f, Wave::Sine, {0.002f, decay * 1.8f, 0.02f}});
}

void Coin(std::vector<float>& b) {
  Bell(b, 0.0f, 0.1f, Note(83), 0.5f, 18.0f);   // B5
  // Starts 0.03 s before the first note ends, so the two ring into each other, and ends at 0.07 +
  // 0.28 = 0.35 s, the whole clip.
  Bell(b, 0.07f, 0.28f, Note(88), 0.6f, 9.0f);  // E6
}

void CubePickup(std::vector<float>& b) {
  AddTone(b, kRate, {0.0f, 0.15f, 260.0f, 880.0f, 0.8f, Wave::Sine, {0.003f, 22.0f, 0.02f}});
  // A 20 ms tick of noise over the rising tone marks the start of the pop.
  AddNoise(b, kRate, {0.0f, 0.02f, 0.15f, 5000.0f, 2000.0f, {0.001f, 80.0f, 0.005f}, 7u});
}

void Impact(std::vector<float>& b) {
  // The body of the thud is a sine falling from 140 to 42 Hz; the noise below darkens with it and
  // is over after 0.25 s.
  AddTone(b, kRate, {0.0f, 0.4f, 140.0f, 42.0f, 0.9f, Wave::Sine, {0.002f, 9.0f, 0.05f}});
  AddNoise(b, kRate, {0.0f, 0.25f, 1.6f, 1800.0f, 250.0f, {0.001f, 16.0f, 0.04f}, 11u});
}

void WaterSplash(std::vector<float>& b) {
  AddNoise(b, kRate, {0.0f, 0.5f, 1.2f, 5000.0f, 500.0f, {0.01f, 6.0f, 0.08f}, 21u});
  // A fixed seed keeps the bubbles the same on each call. The draws are taken in turn, start
  // before pitch, so reordering them changes the sound.
  ArtRandom random(22u);
  for (int k = 0; k < 6; ++k) {
    // The last bubble starts at 0.05 + 0.30 + 0.03 = 0.38 s at the latest and lasts 0.05 s, so all
    // six fit in the 0.5 s clip.
    const float start = 0.05f + 0.06f * static_cast<float>(k) + random.Range(0.0f, 0.03f);
    const float hz = random.Range(500.0f, 1100.0f);
    AddTone(b, kRate, {start, 0.05f, hz, hz * 1.8f, 0.12f, Wave::Sine, {0.003f, 40.0f, 0.01f}});
  }
}

void SpeedUp(std::vector<float>& b) {
  AddTone(b, kRate, {0.0f, 0.6f, 260.0f, 1300.0f, 0.5f, Wave::Triangle, {0.02f, 1.5f, 0.12f}, 14.0f, 0.02f});
  AddTone(b, kRate, {0.0f, 0.6f, 520.0f, 2600.0f, 0.15f, Wave::Square, {0.04f, 2.5f, 0.12f}});
  AddNoise(b, kRate, {0.0f, 0.6f, 0.25f, 800.0f, 6000.0f, {0.1f, 2.0f, 0.15f}, 31u});
}

void Magnet(std::vector<float>& b) {
  AddTone(b, kRate, {0.0f, 0.6f, 440.0f, 620.0f, 0.6f, Wave::Triangle, {0.01f, 2.5f, 0.1f}, 9.0f, 0.12f});
  AddTone(b, kRate, {0.0f, 0.6f, 660.0f, 930.0f, 0.2f, Wave::Sine, {0.01f, 3.0f, 0.1f}, 9.0f, 0.12f});
}

void ButtonTap(std::vector<float>& b) {
  AddTone(b, kRate, {0.0f, 0.06f, 1800.0f, 1200.0f, 0.6f, Wave::Sine, {0.001f, 70.0f, 0.01f}});
  AddNoise(b, kRate, {0.0f, 0.008f, 0.4f, 8000.0f, 8000.0f, {0.0005f, 200.0f, 0.003f}, 41u});
}

void Win(std::vector<float>& b) {
  const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int k = 0; k < 4; ++k) {
    const float start = 0.14f * static_cast<float>(k);
    const bool last = k == 3;
    // The last note starts at 0.42 s and is held for the remaining 1.08 s. The others last 0.4 s
    // but start 0.14 s apart, so they overlap as an arpeggio.
    const float length = last ? 1.5f - start : 0.4f;
    Tone note;
    note.start = start;
    note.duration = length;
    note.fromHz = note.toHz = Note(notes[k]);
    note.amplitude = 0.45f;
    note.wave = Wave::Triangle;
    note.envelope = {0.005f, last ? 2.2f : 7.0f, 0.1f};
    note.vibratoHz = last ? 6.0f : 0.0f;  // the held note sings a little
    note.vibratoDepth = 0.006f;
    AddTone(b, kRate, note);
    Bell(b, start, length, Note(notes[k] + 12), 0.15f, last ? 3.0f : 9.0f);
  }
  // A major chord under the last note.
  for (int n : {60, 64, 67}) {
    // The start and length repeat those of the last note (0.42 + 1.08 = 1.5 s); change them
    // together.
    AddTone(b, kRate, {0.42f, 1.08f, Note(n), Note(n), 0.14f, Wave::Sine, {0.03f, 1.8f, 0.15f}});
  }
}

void Fail(std::vector<float>& b) {
  const int notes[] = {67, 66, 65};  // G4 F#4 F4, then a long E4
  for (int k = 0; k < 3; ++k) {
    const float start = 0.22f * static_cast<float>(k);
    // Each note lasts 0.02 s longer than the step to the next, so its release overlaps the next
    // attack and leaves no gap.
    AddTone(b, kRate, {start, 0.24f, Note(notes[k]), Note(notes[k]), 0.5f, Wave::Triangle, {0.01f, 3.0f, 0.04f}});
  }
  // The long note begins where a fourth step would (3 * 0.22 = 0.66 s) and sags by two semitones,
  // doubled an octave lower by the sine below.
  AddTone(b, kRate, {0.66f, 0.54f, Note(64), Note(62), 0.55f, Wave::Triangle, {0.01f, 2.0f, 0.2f}, 6.0f, 0.02f});
  AddTone(b, kRate, {0.66f, 0.54f, Note(52), Note(50), 0.2f, Wave::Sine, {0.01f, 2.0f, 0.2f}});
}

}  // namespace

std::string_view SoundName(SoundId id) { return kSounds[static_cast<size_t>(id)].name; }

float SoundDuration(SoundId id) { return kSounds[static_cast<size_t>(id)].duration; }

// The recipe must run between Silence, which fixes the length, and Finish, which measures the peak
// of the complete mix.
engine::PcmBuffer MakeSound(SoundId id) {
  std::vector<float> b = synth::Silence(kRate, SoundDuration(id));
  switch (id) {
    case SoundId::Coin:
      Coin(b);
      break;
    case SoundId::CubePickup:
      CubePickup(b);
      break;
    case SoundId::Impact:
      Impact(b);
      break;
    case SoundId::WaterSplash:
      WaterSplash(b);
      break;
    case SoundId::SpeedUp:
      SpeedUp(b);
      break;
    case SoundId::Magnet:
      Magnet(b);
      break;
    case SoundId::ButtonTap:
      ButtonTap(b);
      break;
    case SoundId::Win:
      Win(b);
      break;
    case SoundId::Fail:
      Fail(b);
      break;
  }
  synth::Finish(b, kRate);
  engine::PcmBuffer pcm;
  pcm.sampleRate = kRate;
  pcm.channels = 1;
  pcm.samples = std::move(b);
  return pcm;
}

}  // namespace halvick::art
