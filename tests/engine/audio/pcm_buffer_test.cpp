/*
 * Checks a small stereo buffer's length, peak and 16-bit conversion.
 */
#include "engine/audio/pcm_buffer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PcmBuffer, StereoDurationCountsFramesAndInt16Clamps) {
  PcmBuffer pcm;
  pcm.sampleRate = 8000;
  pcm.channels = 2;
  pcm.samples = {0.0f, 1.0f, -1.0f, 2.0f, 0.5f, -3.0f};
  EXPECT_EQ(pcm.FrameCount(), 3u);
  EXPECT_FLOAT_EQ(pcm.Duration(), 3.0f / 8000.0f);
  EXPECT_FLOAT_EQ(pcm.Peak(), 3.0f);
  // 0.5 * 32767 = 16383.5 rounds to 16384; -3.0 clamps to -32767, not -32768.
  EXPECT_EQ(pcm.ToInt16(), (std::vector<int16_t>{0, 32767, -32767, 32767, 16384, -32767}));
}

}  // namespace
}  // namespace engine
