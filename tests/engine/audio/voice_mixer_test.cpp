// The device's mix, without a sound card: overlapping voices never reach full
// scale, a lone voice passes at the headroom's level, and pausing keeps
// every voice where it was.
#include "engine/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using engine::VoiceMixer;

constexpr int kRate = 44100;

// A mono sine of `seconds` at `amplitude` (1.0 is full scale).
VoiceMixer::Samples Sine(float hz, float amplitude, float seconds = 0.5f) {
  auto samples = std::make_shared<std::vector<int16_t>>(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples->size(); ++i) {
    const float s = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / kRate);
    (*samples)[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
  }
  return samples;
}

std::vector<int16_t> Mix(VoiceMixer& mixer, size_t frames) {
  std::vector<int16_t> out(frames * static_cast<size_t>(mixer.channels()));
  for (size_t at = 0; at < frames; at += 1024) {  // in device-sized blocks
    mixer.Mix(out.data() + at * static_cast<size_t>(mixer.channels()), std::min<size_t>(1024, frames - at));
  }
  return out;
}

int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(VoiceMixer, OverlappingFullScaleVoicesStayBelowFullScale) {
  const int ceiling = static_cast<int>(std::lround(VoiceMixer::kCeiling * 32767.0f));
  for (int voices : {1, 2, 5, 32}) {
    SCOPED_TRACE(std::to_string(voices) + " voices");
    VoiceMixer mixer(kRate, 1);
    for (int v = 0; v < voices; ++v) {
      // Different pitches, all in phase at the start: the worst sum.
      ASSERT_TRUE(mixer.Play(static_cast<uint32_t>(v + 1), Sine(220.0f * static_cast<float>(v + 1), 1.0f), 1.0f, false));
    }
    const std::vector<int16_t> out = Mix(mixer, kRate / 2);
    EXPECT_LE(Peak(out), ceiling);
    EXPECT_LT(Peak(out), 32767);
    EXPECT_EQ(std::count_if(out.begin(), out.end(), [](int16_t s) { return s == 32767 || s <= -32767; }), 0);
    EXPECT_GT(Peak(out), ceiling / 2) << "limited, not silenced";
  }
}

TEST(VoiceMixer, ALoneVoicePassesAtTheHeadroomsLevelSpreadToEveryChannel) {
  VoiceMixer mixer(kRate, 2);
  auto mono = Sine(440.0f, 0.8f);
  // The device gets clips spread to its channels already: both sides the same.
  auto stereo = std::make_shared<std::vector<int16_t>>();
  for (int16_t s : *mono) stereo->insert(stereo->end(), {s, s});
  ASSERT_TRUE(mixer.Play(7, stereo, 0.5f, false));
  const std::vector<int16_t> out = Mix(mixer, mono->size());
  for (size_t i = 0; i < mono->size(); i += 97) {
    const float expected = static_cast<float>((*mono)[i]) * 0.5f * VoiceMixer::kHeadroom;
    ASSERT_NEAR(out[2 * i], expected, 1.0f) << i;
    ASSERT_EQ(out[2 * i], out[2 * i + 1]);
  }
  EXPECT_FALSE(mixer.IsPlaying(7));  // ended with its samples
  mixer.SetMasterVolume(0.0f);
  ASSERT_TRUE(mixer.Play(8, stereo, 1.0f, false));
  EXPECT_EQ(Peak(Mix(mixer, 2000)), 0);
}

TEST(VoiceMixer, PausedMixIsSilentAndResumesEveryVoiceWhereItWas) {
  VoiceMixer straight(kRate, 1);
  VoiceMixer paused(kRate, 1);
  for (VoiceMixer* m : {&straight, &paused}) {
    m->Play(1, Sine(330.0f, 0.6f), 1.0f, false);
    m->Play(2, Sine(50.0f, 0.6f, 0.01f), 1.0f, /*loop=*/true);
  }
  std::vector<int16_t> expected = Mix(straight, 6000);
  std::vector<int16_t> got = Mix(paused, 3000);
  paused.SetPaused(true);
  EXPECT_EQ(Peak(Mix(paused, 50000)), 0);
  EXPECT_EQ(paused.playingCount(), 2);
  paused.SetPaused(false);
  std::vector<int16_t> rest = Mix(paused, 3000);
  got.insert(got.end(), rest.begin(), rest.end());
  EXPECT_EQ(got, expected);

  paused.Stop(2);
  Mix(paused, kRate);  // the sine ends, the loop was stopped
  EXPECT_EQ(paused.playingCount(), 0);
}

TEST(VoiceMixer, EveryVoiceBusyDropsTheNewSound) {
  VoiceMixer mixer(kRate, 1);
  auto tone = Sine(440.0f, 0.5f);
  for (uint32_t v = 1; v <= VoiceMixer::kMaxVoices; ++v) ASSERT_TRUE(mixer.Play(v, tone, 1.0f, false));
  EXPECT_FALSE(mixer.Play(99, tone, 1.0f, false));
  mixer.Stop(3);
  EXPECT_TRUE(mixer.Play(99, tone, 1.0f, false));
  EXPECT_FALSE(mixer.Play(100, std::make_shared<std::vector<int16_t>>(), 1.0f, false));  // nothing to play
}

}  // namespace
