// While the application is paused nothing of the game moves: clocks,
// updates, routines, delayed calls, tweens and trigger reports stand still,
// and after the resume everything goes on from where it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/routine/routine.h"
#include "engine/tween/tweens.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Time;

// Moves forward at one unit a second, and records every timed thing it starts.
class Walker : public engine::Component {
 public:
  std::vector<std::string> events;
  int updates = 0;

  void Awake() override {
    RegisterMethod("Ping", [this] { events.push_back("ping"); });
  }
  void Update() override {
    ++updates;
    transform()->Translate({0, 0, Time::DeltaTime()});
  }
  void OnApplicationPause(bool paused) override { events.push_back(paused ? "paused" : "resumed"); }
  void OnTriggerEnter(engine::Collider&) override { events.push_back("enter"); }

  engine::Routine GameSecond() {
    co_await engine::WaitForSeconds{1.0f};
    events.push_back("game second");
  }
  engine::Routine RealSecond() {
    co_await engine::WaitForSecondsRealtime{1.0f};
    events.push_back("real second");
  }
};

// A sound device that only says whether it was told to be silent.
struct PauseWatchingDevice : engine::AudioDevice {
  bool paused = false;
  void Start(uint32_t, const engine::AudioClip&, float, bool) override {}
  void Stop(uint32_t) override {}
  void SetMasterVolume(float) override {}
  void SetPaused(bool p) override { paused = p; }
};

std::string Joined(const std::vector<std::string>& events) {
  std::string out;
  for (const auto& e : events) out += (out.empty() ? "" : ",") + e;
  return out;
}

using ApplicationPauseTest = testing_support::EngineTest;

TEST_F(ApplicationPauseTest, NothingMovesWhilePausedAndPlayGoesOnFromWhereItWas) {
  auto* walker = GameObject::Create("walker")->AddComponent<Walker>();
  auto* body = walker->gameObject()->AddComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f));
  body->SetIsTrigger(true);
  GameObject* gate = GameObject::Create("gate");
  gate->AddComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f))->SetIsTrigger(true);
  gate->transform()->SetLocalPosition({0, 0, 20});
  engine::Transform* lift = GameObject::Create("lift")->transform();
  engine::Tweens::LocalMoveY(lift, 1.0f, 1.0f).SetEase(engine::Ease::Linear);
  walker->StartCoroutine(walker->GameSecond());
  walker->StartCoroutine(walker->RealSecond());
  walker->Invoke("Ping", 1.0f);
  PauseWatchingDevice device;
  engine::AudioSystem::Current().SetDevice(&device);
  auto* speaker = walker->gameObject()->AddComponent<engine::AudioSource>();
  speaker->clip = engine::AudioClip::Create("one second", engine::PcmBuffer{100, 1, std::vector<float>(100, 0.1f)});
  speaker->Play();

  Step(30);  // half a second
  const glm::vec3 walked = walker->transform()->position();
  const float lifted = lift->localPosition().y;
  const double gameTime = Time::GameTime();
  const double realTime = Time::RealTime();
  const uint64_t frames = Time::FrameCount();
  const int updates = walker->updates;
  ASSERT_NEAR(walked.z, 0.5f, 1e-4f);
  ASSERT_NEAR(lifted, 0.5f, 1e-4f);

  engine().SendApplicationPause(true);
  EXPECT_TRUE(engine().applicationPaused());
  gate->transform()->SetLocalPosition(walked);  // a trigger met while paused is not reported yet
  Step(600);                                     // ten seconds of paused frames
  engine().StepSeconds(5.0);                     // returns: no game time passes
  EXPECT_EQ(walker->transform()->position(), walked);
  EXPECT_EQ(lift->localPosition().y, lifted);
  EXPECT_EQ(Time::GameTime(), gameTime);
  EXPECT_EQ(Time::RealTime(), realTime);
  EXPECT_EQ(Time::FrameCount(), frames);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_EQ(walker->updates, updates);
  EXPECT_EQ(Joined(walker->events), "paused");
  EXPECT_TRUE(device.paused);
  EXPECT_TRUE(speaker->isPlaying());  // half of its second is left

  engine().SendApplicationPause(false);
  EXPECT_FALSE(device.paused);
  Step();
  EXPECT_EQ(Joined(walker->events), "paused,resumed,enter");
  EXPECT_NEAR(walker->transform()->position().z, 0.5f + 1.0f / 60.0f, 1e-4f);
  Step(28);  // 59 frames of play: every timer still short of its second
  EXPECT_EQ(Joined(walker->events), "paused,resumed,enter");
  EXPECT_TRUE(speaker->isPlaying());
  Step();
  EXPECT_EQ(Joined(walker->events), "paused,resumed,enter,game second,real second,ping");
  EXPECT_NEAR(lift->localPosition().y, 1.0f, 1e-4f);
  EXPECT_NEAR(Time::GameTime(), 1.0, 1e-6);
  Step();
  EXPECT_FALSE(speaker->isPlaying());
  engine::AudioSystem::Current().SetDevice(nullptr);
}

}  // namespace
