/*
 * Drives coroutines and delayed by-name calls of a component through whole frames and checks when
 * they run and when they end. Runner writes what happened into steps, and the tests compare that
 * list after a number of Step calls, each worth 1/60 s of unscaled time. Guard counts destroyed
 * coroutine frames, so a test can tell a routine that was freed from one that merely stopped
 * advancing.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/routine/routine.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;
using engine::WaitUntil;
using testing_support::EngineTest;

// Lives as a local inside a coroutine. Its destructor runs when the coroutine frame is destroyed,
// even if the body never reaches its end.
struct Guard {
  int* destroyed;
  ~Guard() { ++*destroyed; }
};

class Runner : public Component {
 public:
  std::vector<std::string> steps;
  int destroyedLocals = 0;
  bool flag = false;

  Routine Timed() {
    steps.push_back("first");
    co_await WaitForSeconds{0.5f};
    steps.push_back("after 0.5");
    co_await NextFrame{};
    steps.push_back("next frame");
    co_await WaitUntil{[this] { return flag; }};
    steps.push_back("flag");
  }
  // Never finishes by itself, so guard can only be destroyed when the routine is ended from
  // outside.
  Routine Forever() {
    Guard guard{&destroyedLocals};
    for (;;) co_await NextFrame{};
  }
  void Awake() override {
    // The frame number goes into the text, so a test can check the exact frame of the call.
    RegisterMethod("Ping", [this] { steps.push_back("ping@" + std::to_string(engine::Time::FrameCount())); });
  }
};

using RoutineTest = EngineTest;

TEST_F(RoutineTest, FirstStepRunsInsideStartAndWaitsFollowGameTime) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartCoroutine(r->Timed());
  EXPECT_EQ(r->steps, std::vector<std::string>{"first"});
  Step(29);  // 29/60 s
  EXPECT_EQ(r->steps.size(), 1u);
  Step();  // 30/60 s = 0.5
  EXPECT_EQ(r->steps.back(), "after 0.5");
  Step();
  EXPECT_EQ(r->steps.back(), "next frame");
  // The condition is false for three frames, so the list stays at three entries.
  Step(3);
  EXPECT_EQ(r->steps.size(), 3u);
  r->flag = true;
  Step();
  EXPECT_EQ(r->steps.back(), "flag");
}

TEST_F(RoutineTest, TimeScaleSlowsWaits) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  engine::Time::SetTimeScale(0.5f);
  r->StartCoroutine(r->Timed());
  // At half speed 59 frames make 59/120 s, just under 0.5; the 60th reaches it.
  Step(59);
  EXPECT_EQ(r->steps.size(), 1u);
  Step();
  EXPECT_EQ(r->steps.back(), "after 0.5");
  // The scale belongs to engine::Time and not to the runner, so it is put back by hand.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, StoppingDestroysTheFrameAndDeactivationEndsRoutines) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  auto handle = r->StartCoroutine(r->Forever());
  EXPECT_TRUE(r->IsRunning(handle));
  r->StopCoroutine(handle);
  EXPECT_EQ(r->destroyedLocals, 1);
  EXPECT_FALSE(r->IsRunning(handle));
  r->StopCoroutine(handle);  // stopping a finished one does nothing
  EXPECT_EQ(r->destroyedLocals, 1);

  auto second = r->StartCoroutine(r->Forever());
  // Ends the routine at once: the count goes from 1 to 2 with no Step between.
  r->gameObject()->SetActive(false);
  EXPECT_EQ(r->destroyedLocals, 2);
  EXPECT_FALSE(r->IsRunning(second));

  r->gameObject()->SetActive(true);
  r->StartCoroutine(r->Forever());
  engine::Destroy(r->gameObject());
  Step();
  EXPECT_EQ(engine().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRunOnceByNameAndDieWithTheComponent) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->Invoke("Ping", 0.1f);  // 6 frames of 1/60
  Step(5);
  EXPECT_TRUE(r->steps.empty());
  EXPECT_TRUE(r->IsInvoking("Ping"));
  Step();
  ASSERT_EQ(r->steps.size(), 1u);
  EXPECT_EQ(r->steps[0], "ping@6");
  Step(10);
  EXPECT_EQ(r->steps.size(), 1u);

  engine::LogCapture capture;
  // The unknown name is reported by Invoke itself, before a frame has run.
  r->Invoke("Nope", 0.0f);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Nope"), 1);

  r->Invoke("Ping", 0.5f);
  r->gameObject()->SetActive(false);  // delayed calls survive deactivation
  Step(30);
  EXPECT_EQ(r->steps.size(), 2u);
  r->gameObject()->SetActive(true);
  r->Invoke("Ping", 0.5f);
  // The call was 30 frames away, so after one Step only the destruction can have removed it.
  engine::Destroy(r->gameObject());
  Step();
  EXPECT_EQ(engine().delayedCalls().PendingCount(), 0u);
}

TEST_F(RoutineTest, ADueCallCancelledByAnotherDueCallDoesNotRun) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->RegisterMethod("Cancel", [r] {
    r->steps.push_back("cancel");
    r->CancelInvoke("Ping");
  });
  r->Invoke("Cancel", 0.1f);
  r->Invoke("Ping", 0.1f);  // due in the same frame, after Cancel
  EXPECT_TRUE(r->IsInvoking("Ping"));
  Step(6);
  EXPECT_EQ(r->steps, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(r->IsInvoking("Ping"));

  // Cancelling every call of the component from a due call, and a call that schedules itself again.
  r->steps.clear();
  r->RegisterMethod("Again", [r] {
    r->steps.push_back("again");
    r->Invoke("Again", 0.0f);
  });
  r->RegisterMethod("CancelAll", [r] { r->CancelInvoke(); });
  // 0.05 s is 3 frames. CancelAll runs first in that frame and removes both Ping, due in the same
  // frame, and Again, due in frame 6, so seven Steps log nothing.
  r->Invoke("CancelAll", 0.05f);
  r->Invoke("Ping", 0.05f);
  r->Invoke("Again", 0.1f);
  Step(7);
  EXPECT_TRUE(r->steps.empty());
  r->Invoke("Again", 0.0f);
  Step(3);
  EXPECT_EQ(r->steps.size(), 3u);  // once a frame: a call made meanwhile waits for the next
}

}  // namespace
