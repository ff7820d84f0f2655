/*
 * Drives an Animator through engine frames with a two-state controller parsed from JSON. The
 * fixture registers the exit hook that the JSON names, parses the controller and attaches it to a
 * new object; the tests then set parameters, step frames and read the state back.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AnimationHash;
using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using testing_support::EngineTest;

// Idle waits for the Jump trigger, while Jump leaves by itself once it has played through
// (exitTime 1.0 of 0.5 s).
constexpr const char* kController = R"({
  "parameters": [{"name": "Jump", "type": "trigger"}, {"name": "Idle", "type": "int", "default": -1}],
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true, "transitions": [{"to": "Jump", "conditions": [{"parameter": "Jump"}]}]},
    {"name": "Jump", "length": 0.5, "hooks": ["AnimatorTest.ResetIdle"], "transitions": [{"to": "Idle", "exitTime": 1.0}]}]
})";

// Writes -1 when its state is left, which shows a test that the hook ran.
class SetIdleToMinusOne : public engine::StateHook {
 public:
  void OnStateExit(engine::AnimationStateMachine& animator, const engine::AnimatorStateInfo&, int) override {
    animator.SetInteger(AnimationHash("Idle"), -1);
  }
};

class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::StateHookRegistry::Shared().Register<SetIdleToMinusOne>("AnimatorTest.ResetIdle");
    auto load = AnimatorController::Parse(kController, "hero.json");
    // A fatal failure here keeps the test body from running, so no test sees a null animator.
    ASSERT_TRUE(load) << load.error;
    animator = GameObject::Create("hero")->AddComponent<Animator>(load.controller);
  }
  void TearDown() override {
    engine::StateHookRegistry::Shared().Unregister("AnimatorTest.ResetIdle");
    EngineTest::TearDown();
  }
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, AdvancesItsMachineByFrameTime) {
  const int32_t jump = Animator::StringToHash("Jump");
  const int32_t idle = Animator::StringToHash("Idle");
  animator->SetTrigger(jump);
  // Moves Idle away from its default of -1; otherwise the check after the hook would pass even if
  // the hook never ran.
  animator->SetInteger(idle, 1);
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  EXPECT_FALSE(animator->IsTriggerSet(jump));
  Step(29);  // 0.5 s at 60 frames a second, counted from the frame that entered it
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  EXPECT_EQ(animator->CurrentPose().clip, "Jump");
  // The 30th frame after entry reaches 0.5 s, so Jump exits.
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(animator->GetInteger(idle), -1) << "the hook registered in the shared registry ran";

  engine::Time::SetTimeScale(0.0f);  // paused game time holds the animation
  Step(10);
  // Exactly zero: Idle was entered on the last frame before the pause.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, WithoutControllerCallsAreIgnoredAndLoggedOnce) {
  engine::LogCapture log;
  animator->SetController(nullptr);
  EXPECT_FALSE(animator->HasController());
  animator->SetTrigger(Animator::StringToHash("Jump"));
  animator->Play("Jump");
  Step();
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).nameHash, 0);
  // Only the first ignored call is logged; Play and Step add no message of their own.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Animator on 'hero': SetTrigger without a controller"), 1);
  EXPECT_EQ(log.Messages().size(), 1u);
}

}  // namespace
