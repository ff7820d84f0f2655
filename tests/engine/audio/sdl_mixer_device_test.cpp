/*
 * Checks that opening a device yields null and one log notice when there is no sound, and that
 * clips are converted to the device's rate and channels.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/sdl_mixer_device.h"
#include "engine/audio/pcm_buffer.h"
#include "engine/core/log.h"

namespace {

TEST(SdlMixerDevice, HeadlessRunsSayTheyAreSilentOnce) {
  // The notice is given once until reset, so each test resets it before and after.
  engine::SilentNotice::ResetForTests();
  engine::LogCapture log;
  EXPECT_EQ(engine::SdlMixerDevice::Open(/*headless=*/true), nullptr);
  EXPECT_EQ(engine::SdlMixerDevice::Open(/*headless=*/true), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "runs silent"), 1);
  EXPECT_TRUE(log.Contains("headless"));
  engine::SilentNotice::ResetForTests();
}

TEST(SdlMixerDevice, AMissingSoundDeviceIsTheSameSilence) {
  engine::SilentNotice::ResetForTests();
  engine::LogCapture log;
  // A driver name SDL does not know makes opening fail even on a machine with sound.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto device = engine::SdlMixerDevice::Open(/*headless=*/false);
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(device, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "no sound device"), 1);
  engine::SilentNotice::ResetForTests();
}

TEST(SdlMixerDevice, ClipsAreSpreadAndResampledForTheDevice) {
  engine::PcmBuffer mono{22050, 1, {0.0f, 0.5f, -1.0f, 2.0f}};
  std::vector<int16_t> out = engine::ConvertForDevice(mono, 44100, 2);
  // Input frame n starts at out[4n]; out[14] is output frame 7, past the last input frame, and
  // still holds the clamped 2.0.
  ASSERT_EQ(out.size(), 16u);  // twice the frames, two channels each
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[4], 16384);     // 0.5, both sides
  EXPECT_EQ(out[5], 16384);
  EXPECT_EQ(out[8], -32767);
  EXPECT_EQ(out[14], 32767);    // clamped
  EXPECT_TRUE(engine::ConvertForDevice(engine::PcmBuffer{}, 44100, 2).empty());
}

}  // namespace
