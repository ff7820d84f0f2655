/*
 * Synthesises the game's sound clips and checks them as raw samples, with no audio device opened.
 * Each clip is tested alone for format, length, level and quiet ends, then a crowd of them is
 * played through the voice mixer to show that the mix stays under its ceiling. The last test
 * builds the whole art library and shows that doing so draws nothing from the shared random
 * generator.
 */
#include "game/art/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

#include "engine/audio/sdl_mixer_device.h"
#include "engine/audio/voice_mixer.h"
#include "engine/core/random.h"
#include "game/art/art_library.h"

namespace halvick::art {
namespace {

// Root mean square: the loudness over the whole clip, where a peak could come from a single
// sample. The buffer must not be empty, since the sum is divided by its size.
float Rms(const engine::PcmBuffer& pcm) {
  double sum = 0.0;
  for (float s : pcm.samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(pcm.samples.size())));
}

TEST(Sounds, EveryClipHasItsLengthPeaksBelowFullScaleAndStartsAndEndsQuiet) {
  std::set<std::string_view> names;
  for (int i = 0; i < kSoundCount; ++i) {
    const SoundId id = static_cast<SoundId>(i);
    SCOPED_TRACE(std::string(SoundName(id)));
    names.insert(SoundName(id));
    const engine::PcmBuffer pcm = MakeSound(id);
    EXPECT_EQ(pcm.sampleRate, kSoundSampleRate);
    EXPECT_EQ(pcm.channels, 1);
    // A clip holds a whole number of samples, so its length may miss the nominal one by up to one
    // sample period.
    EXPECT_NEAR(pcm.Duration(), SoundDuration(id), 1.0f / kSoundSampleRate);
    EXPECT_LE(pcm.Peak(), 0.9f);
    EXPECT_GE(pcm.Peak(), 0.85f);
    EXPECT_GT(Rms(pcm), 0.03f) << "nearly silent";
    // A clip that began or stopped far from zero would jump there and be heard as a click.
    EXPECT_LT(std::fabs(pcm.samples.front()), 0.01f);
    EXPECT_LT(std::fabs(pcm.samples.back()), 0.01f);
    for (float s : pcm.samples) ASSERT_TRUE(std::isfinite(s));
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(kSoundCount));
}

TEST(Sounds, LengthsMatchTheirUseAndRepeatExactly) {
  EXPECT_NEAR(SoundDuration(SoundId::WaterSplash), 0.5f, 1e-6f);
  EXPECT_NEAR(SoundDuration(SoundId::Win), 1.5f, 1e-6f);
  EXPECT_NEAR(SoundDuration(SoundId::Fail), 1.2f, 1e-6f);
  EXPECT_LT(SoundDuration(SoundId::ButtonTap), 0.1f);
  EXPECT_EQ(MakeSound(SoundId::WaterSplash).samples, MakeSound(SoundId::WaterSplash).samples);
}

// The worst a level does at once: a wall hit while coins, a cube pile, the
// magnet, a boost and a splash all land in the same instant, and the victory
// jingle on top, each at the volume the player's effects play it.
TEST(Sounds, TheLoudestOverlapMixesBelowFullScale) {
  struct Hit {
    SoundId id;
    float volume;
    int count;
  };
  // The counts add up to 13 voices started together.
  const Hit hits[] = {{SoundId::Coin, 1.0f, 4}, {SoundId::CubePickup, 0.5f, 3}, {SoundId::Impact, 0.7f, 1},
                      {SoundId::Magnet, 1.0f, 1}, {SoundId::SpeedUp, 1.0f, 1}, {SoundId::WaterSplash, 1.0f, 1},
                      {SoundId::Win, 1.0f, 1},    {SoundId::ButtonTap, 1.0f, 1}};
  constexpr int kRate = kSoundSampleRate;
  constexpr size_t kFrames = kRate;  // one second covers every overlap
  engine::VoiceMixer mixer(kRate, 2);
  std::vector<float> plainSum(kFrames, 0.0f);
  uint32_t voice = 1;
  for (const Hit& h : hits) {
    const engine::PcmBuffer pcm = MakeSound(h.id);
    // Converted once per clip to the mixer's rate and two channels; the repeated voices share this
    // one buffer.
    auto samples = std::make_shared<const std::vector<int16_t>>(engine::ConvertForDevice(pcm, kRate, 2));
    for (int k = 0; k < h.count; ++k) {
      ASSERT_TRUE(mixer.Play(voice++, samples, h.volume, false));
      // The clip is mono, so a sample index is also a frame index. The minimum cuts off clips
      // longer than the window, such as the 1.5 second win jingle.
      for (size_t i = 0; i < std::min(kFrames, pcm.samples.size()); ++i) plainSum[i] += pcm.samples[i] * h.volume;
    }
  }
  std::vector<int16_t> out(kFrames * 2);
  // Offsets count frames, and each frame takes two values in out. The last block shrinks to
  // whatever frames are left.
  for (size_t at = 0; at < kFrames; at += 1024) mixer.Mix(out.data() + at * 2, std::min<size_t>(1024, kFrames - at));

  // Summed as they are, the sounds go far past full scale...
  const auto clipped = std::count_if(plainSum.begin(), plainSum.end(), [](float s) { return std::fabs(s) >= 1.0f; });
  // Guards the test itself: if the plain sum hardly clipped, the peak checks below would prove
  // nothing about the mixer.
  EXPECT_GT(clipped, 1000);
  // ... and the mix keeps every sample below it.
  int peak = 0;
  for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_LT(peak, 32767);
  EXPECT_LE(peak, static_cast<int>(std::lround(engine::VoiceMixer::kCeiling * 32767.0f)));
}

TEST(ArtLibrary, MakingAllArtLeavesTheSharedRandomSequenceAlone) {
  engine::Random::Seed(1234);
  const int expected = engine::Random::Range(0, 1 << 30);
  // Seeding again rewinds the sequence, so the draw after the art is made must repeat the first
  // one. A single extra draw in between would shift it, and the wide range makes a chance match
  // unlikely.
  engine::Random::Seed(1234);
  const ArtLibrary art = MakeArtLibrary();
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), expected);
  EXPECT_EQ(art.characters.size(), static_cast<size_t>(kCharacterCount));
  EXPECT_EQ(art.skyTextures.size(), SkyColorSets().size());
  EXPECT_FALSE(art.sounds.back().Empty());
}

}  // namespace
}  // namespace halvick::art
