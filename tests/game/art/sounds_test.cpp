#include "game/art/sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/random.h"
#include "game/art/art_library.h"

namespace halvick::art {
namespace {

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
    EXPECT_NEAR(pcm.Duration(), SoundDuration(id), 1.0f / kSoundSampleRate);
    EXPECT_LE(pcm.Peak(), 0.9f);
    EXPECT_GE(pcm.Peak(), 0.85f);
    EXPECT_GT(Rms(pcm), 0.03f) << "nearly silent";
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

TEST(ArtLibrary, MakingAllArtLeavesTheSharedRandomSequenceAlone) {
  engine::Random::Seed(1234);
  const int expected = engine::Random::Range(0, 1 << 30);
  engine::Random::Seed(1234);
  const ArtLibrary art = MakeArtLibrary();
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), expected);
  EXPECT_EQ(art.characters.size(), static_cast<size_t>(kCharacterCount));
  EXPECT_EQ(art.skyTextures.size(), SkyColorSets().size());
  EXPECT_FALSE(art.sounds.back().Empty());
}

}  // namespace
}  // namespace halvick::art
