#include "engine/audio/audio_device_lease.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/pcm_buffer.h"
#include "engine/scene/game_object.h"
#include "tests/support/engine_fixture.h"

namespace {

// What reached a device, kept outside it so that it can be read once it is gone.
struct DeviceCounts {
  int calls = 0;      // every call, closing included
  int released = 0;
};

class CountingDevice final : public engine::AudioDevice {
 public:
  explicit CountingDevice(DeviceCounts& counts) : counts_(counts) {}
  ~CountingDevice() override {
    ++counts_.released;
    ++counts_.calls;
  }
  void Start(uint32_t, const engine::AudioClip&, float, bool) override { ++counts_.calls; }
  void Stop(uint32_t) override { ++counts_.calls; }
  void SetMasterVolume(float) override { ++counts_.calls; }
  void SetPaused(bool) override { ++counts_.calls; }

 private:
  DeviceCounts& counts_;
};

// A looping source: the engine's teardown stops it, after the lease is gone.
engine::AudioSource* PlayLoop() {
  auto* source = engine::GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
  source->clip = engine::AudioClip::Create("hum", engine::PcmBuffer{100, 1, std::vector<float>(100, 0.1f)});
  source->loop = true;
  source->Play();
  return source;
}

// Every way out of the scope that holds the lease ends the same: the device is
// released once, and nothing reaches it afterwards (the engine's teardown
// stopping voices included). A real device freed too early would be a
// use-after-free on these paths.
TEST(AudioDeviceLease, TheDeviceIsReleasedOnceOnEveryWayOutAndNothingReachesItAfter) {
  enum class Way { EndOfRun, Error, Exception };
  for (Way way : {Way::EndOfRun, Way::Error, Way::Exception}) {
    SCOPED_TRACE(static_cast<int>(way));
    DeviceCounts counts;
    int callsAtRelease = -1;
    {
      engine::Engine engine;
      auto run = [&]() -> int {
        engine::AudioDeviceLease audio(engine::AudioSystem::Current(), std::make_unique<CountingDevice>(counts));
        PlayLoop();
        engine.StepFrames(3);
        if (way == Way::Error) return 1;  // as a start-up that fails after the device opened
        if (way == Way::Exception) throw std::runtime_error("failed mid-run");
        return 0;
      };
      try {
        run();
      } catch (const std::runtime_error&) {
      }
      EXPECT_EQ(counts.released, 1);
      callsAtRelease = counts.calls;
      engine.StepFrames(3);
      PlayLoop();
    }  // the engine's teardown stops the voices
    EXPECT_EQ(counts.released, 1);
    EXPECT_EQ(counts.calls, callsAtRelease);
    EXPECT_GT(callsAtRelease, 3);  // the device did hear the run: volume, pause state, the loop
  }
}

TEST(AudioDeviceLease, WithoutADeviceTheSystemRunsSilent) {
  engine::Engine engine;
  engine::AudioDeviceLease audio(engine::AudioSystem::Current(), nullptr);
  engine::AudioSource* source = PlayLoop();
  engine.StepFrames(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(audio.device(), nullptr);
}

}  // namespace
