/*
 * Drives AnimationStateMachine in small time steps and checks which state it is in, how far that
 * state has played and which exit hooks ran. Most tests use the one JSON controller below, which
 * Make parses and joins with the fixture's hook registry. Parameters only take effect when an
 * Update tests the transitions, whereas Play switches at once. What the recording hook sees lands
 * in calls_, which the tests read afterwards.
 */
#include "engine/animation/animation_state_machine.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

using nlohmann::json;

// Parameters and states are both looked up by the hash of their name. "Jump", "Falling" and "Idle"
// name one of each, so the same constant can stand for either.
const int32_t kJump = AnimationStateMachine::StringToHash("Jump");
const int32_t kFalling = AnimationStateMachine::StringToHash("Falling");
const int32_t kDead = AnimationStateMachine::StringToHash("Dead");
const int32_t kDeadRandom = AnimationStateMachine::StringToHash("DeadRandom");
const int32_t kIdle = AnimationStateMachine::StringToHash("Idle");

// A character-like controller: idle variations chosen by "Idle", a jump and a
// fall on triggers, deaths from any state.
constexpr const char* kCharacter = R"({
  "parameters": [{"name": "Jump", "type": "trigger"}, {"name": "Falling", "type": "trigger"},
                 {"name": "Dead", "type": "trigger"}, {"name": "Idle", "type": "int", "default": -1},
                 {"name": "DeadRandom", "type": "int"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 2.0, "loop": true, "pose": "idle_loop",
     "transitions": [{"to": "Jump", "conditions": [{"parameter": "Jump"}]},
                     {"to": "Falling", "conditions": [{"parameter": "Falling"}]},
                     {"to": "Idle0", "conditions": [{"parameter": "Idle", "mode": "equals", "value": 0}]},
                     {"to": "Idle1", "conditions": [{"parameter": "Idle", "mode": "equals", "value": 1}]}]},
    {"name": "Jump", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1.0}]},
    {"name": "Falling", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1.0}]},
    {"name": "Idle0", "length": 1.0, "hooks": ["Recorder", "ResetIdle"],
     "transitions": [{"to": "Idle", "exitTime": 1.0}]},
    {"name": "Idle1", "length": 1.0, "hooks": ["ResetIdle"], "transitions": [{"to": "Idle", "exitTime": 1.0}]},
    {"name": "Dead0", "length": 1.0, "transitions": []},
    {"name": "Dead1", "length": 1.0, "transitions": []}],
  "anyStateTransitions": [
    {"to": "Dead0", "conditions": [{"parameter": "Dead"}, {"parameter": "DeadRandom", "mode": "equals", "value": 0}]},
    {"to": "Dead1", "conditions": [{"parameter": "Dead"}, {"parameter": "DeadRandom", "mode": "equals", "value": 1}]}]
})";

// One recorded exit: the state that was left, how far it had played and its layer. currentAtCall
// is the state the machine reported while the hook ran, which shows whether the switch had already
// happened.
struct HookCall {
  int32_t state;
  float normalizedTime;
  int layer;
  int32_t currentAtCall;
};

// Records every exit it sees.
class RecorderHook : public StateHook {
 public:
  // Only borrows the list, which must outlive every machine that carries the hook. Here the
  // fixture owns it and the machines are locals of the tests.
  explicit RecorderHook(std::vector<HookCall>* calls) : calls_(calls) {}
  // info describes the state being left, while the animator is asked for the state it is in by
  // now; the two differ on a transition.
  void OnStateExit(AnimationStateMachine& animator, const AnimatorStateInfo& info, int layer) override {
    calls_->push_back({info.nameHash, info.normalizedTime, layer, animator.GetCurrentAnimatorStateInfo(0).nameHash});
  }

 private:
  std::vector<HookCall>* calls_;
};

// The game's kind of hook: puts the idle variation number back to "none".
class ResetIdleHook : public StateHook {
 public:
  void OnStateExit(AnimationStateMachine& animator, const AnimatorStateInfo&, int) override {
    animator.SetInteger(kIdle, -1);
  }
};

// Registers both hook names the shared controller uses, so that Make builds a machine without an
// unknown hook. The recorder needs a factory because it takes a pointer; ResetIdleHook needs no
// arguments and is registered by type.
class AnimationStateMachineTest : public ::testing::Test {
 protected:
  AnimationStateMachineTest() {
    hooks_.Register("Recorder", [this] { return std::make_unique<RecorderHook>(&calls_); });
    hooks_.Register<ResetIdleHook>("ResetIdle");
  }

  AnimationStateMachine Make(const char* text = kCharacter) {
    auto load = AnimatorController::Parse(text, "hero.json");
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(load) << load.error;
    return AnimationStateMachine(load.controller, hooks_);
  }

  static bool In(const AnimationStateMachine& m, const char* state) {
    return m.GetCurrentAnimatorStateInfo(0).IsName(state);
  }

  StateHookRegistry hooks_;
  std::vector<HookCall> calls_;
};

TEST_F(AnimationStateMachineTest, StartsInDefaultStateWithDefaults) {
  AnimationStateMachine m = Make();
  EXPECT_TRUE(In(m, "Idle"));
  EXPECT_FALSE(In(m, "Jump"));
  // -1 matches neither idle variation (0 and 1), so a fresh machine stays in the plain "Idle"
  // state.
  EXPECT_EQ(m.GetInteger(kIdle), -1);
  EXPECT_FALSE(m.IsTriggerSet(kJump));
}

TEST_F(AnimationStateMachineTest, TriggerFiresOnceAndIsConsumed) {
  AnimationStateMachine m = Make();
  m.SetTrigger(kJump);
  m.Update(0.1f);
  EXPECT_TRUE(In(m, "Jump"));
  EXPECT_FALSE(m.IsTriggerSet(kJump));
  // Five steps of 0.1 s fill the 0.5 s jump. The step that entered "Jump" does not count towards
  // it.
  for (int i = 0; i < 5; ++i) m.Update(0.1f);  // the jump plays out
  EXPECT_TRUE(In(m, "Idle"));
  m.Update(0.1f);
  EXPECT_TRUE(In(m, "Idle")) << "a consumed trigger must not fire again";
}

TEST_F(AnimationStateMachineTest, UnusedTriggerStaysSetUntilAStateTestsIt) {
  AnimationStateMachine m = Make();
  m.Play("Jump");
  m.SetTrigger(kFalling);  // "Jump" has no transition on it
  m.Update(0.1f);
  EXPECT_TRUE(In(m, "Jump"));
  EXPECT_TRUE(m.IsTriggerSet(kFalling));
  // With the step above that makes 0.5 s, the end of "Jump". The trigger is still set, but
  // "Falling" is not entered in the same Update: one call makes one switch.
  for (int i = 0; i < 4; ++i) m.Update(0.1f);  // back to "Idle" after 0.5 s
  EXPECT_TRUE(In(m, "Idle"));
  // A step of no time still tests the transitions, and "Idle" is the state that has one on this
  // trigger.
  m.Update(0.0f);
  EXPECT_TRUE(In(m, "Falling"));
  EXPECT_FALSE(m.IsTriggerSet(kFalling));

  m.SetTrigger(kJump);
  // Taking the trigger back before an Update leaves no trace of it.
  m.ResetTrigger(kJump);
  for (int i = 0; i < 6; ++i) m.Update(0.1f);
  EXPECT_TRUE(In(m, "Idle"));
}

TEST_F(AnimationStateMachineTest, ExitTimeLeavesExactlyAfterTheLength) {
  AnimationStateMachine m = Make();
  m.Play("Jump");
  for (int i = 0; i < 4; ++i) m.Update(0.1f);
  EXPECT_TRUE(In(m, "Jump"));
  // 0.4 s of a 0.5 s state is 0.8. Time is measured in lengths of the state, so an exitTime of 1.0
  // means its end.
  EXPECT_NEAR(m.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f, 1e-5f);
  m.Update(0.1f);
  EXPECT_TRUE(In(m, "Idle"));
  // The new state starts from 0; nothing of the last step is carried over into it.
  EXPECT_EQ(m.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimationStateMachineTest, ExitTimeCombinedWithConditionWaitsForBoth) {
  AnimationStateMachine m = Make(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "states": [{"name": "A", "length": 1.0, "transitions": [
                  {"to": "B", "exitTime": 1.0, "conditions": [{"parameter": "Go"}]}]},
               {"name": "B", "length": 1.0}]})");
  m.SetTrigger(AnimationHash("Go"));
  m.Update(0.5f);
  EXPECT_TRUE(In(m, "A")) << "the trigger alone must wait for the exit time";
  // Half a second twice reaches the exit time of 1.0 with the trigger still waiting, and only then
  // is it used up.
  m.Update(0.5f);
  EXPECT_TRUE(In(m, "B"));
  EXPECT_FALSE(m.IsTriggerSet(AnimationHash("Go")));

  AnimationStateMachine late = Make(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "states": [{"name": "A", "length": 1.0, "transitions": [
                  {"to": "B", "exitTime": 1.0, "conditions": [{"parameter": "Go"}]}]},
               {"name": "B", "length": 1.0}]})");
  // Three times the length of "A". An exit time that has passed stays fulfilled, so the trigger
  // fires the transition whenever it comes.
  late.Update(3.0f);
  EXPECT_TRUE(In(late, "A")) << "the exit time alone must wait for the trigger";
  late.SetTrigger(AnimationHash("Go"));
  late.Update(0.0f);
  EXPECT_TRUE(In(late, "B"));
}

TEST_F(AnimationStateMachineTest, IntegerConditionsCompareAsAuthored) {
  struct Case {
    const char* mode;
    int threshold;
    int value;
    bool fires;
  };
  // Each mode is tried on both sides of its edge; "greater" and "less" are strict, since 2 against
  // 2 does not fire. The last case makes sure that negative values compare as signed numbers.
  const Case cases[] = {
      {"equals", 2, 2, true},    {"equals", 2, 3, false},   {"notEquals", 2, 3, true}, {"notEquals", 2, 2, false},
      {"greater", 2, 3, true},   {"greater", 2, 2, false},  {"less", 2, 1, true},      {"less", 2, 2, false},
      {"less", 0, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.threshold) + " with " + std::to_string(c.value));
    json controller = {
        {"parameters", {{{"name", "N"}, {"type", "int"}}}},
        {"states",
         {{{"name", "A"},
           {"length", 1.0},
           {"transitions",
            {{{"to", "B"}, {"conditions", {{{"parameter", "N"}, {"mode", c.mode}, {"value", c.threshold}}}}}}}},
          {{"name", "B"}, {"length", 1.0}}}}};
    auto load = AnimatorController::FromJson(controller, "cases.json");
    ASSERT_TRUE(load) << load.error;
    AnimationStateMachine m(load.controller, hooks_);
    m.SetInteger(AnimationHash("N"), c.value);
    EXPECT_EQ(m.GetInteger(AnimationHash("N")), c.value);
    m.Update(0.1f);
    EXPECT_EQ(In(m, "B"), c.fires);
  }
}

TEST_F(AnimationStateMachineTest, AnyStateTransitionPicksByIntegerAndDoesNotReenterItself) {
  AnimationStateMachine m = Make();
  // "Jump" has no transition of its own on "Dead", so reaching "Dead1" must be the work of the
  // any-state list.
  m.Play("Jump");
  m.SetInteger(kDeadRandom, 1);
  m.SetTrigger(kDead);
  m.Update(0.1f);
  EXPECT_TRUE(In(m, "Dead1"));
  // The only any-state transition that matches now leads to the state the machine is already in,
  // and it does not set canTransitionToSelf. It is passed over, so the state plays on and the
  // trigger is not used up.
  m.SetTrigger(kDead);
  m.Update(0.1f);
  EXPECT_TRUE(In(m, "Dead1"));
  EXPECT_NEAR(m.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f) << "the state must not restart";
  EXPECT_TRUE(m.IsTriggerSet(kDead));
}

TEST_F(AnimationStateMachineTest, PlaySwitchesAtOnceAndRestartsTheCurrentState) {
  AnimationStateMachine m = Make();
  m.Update(0.7f);
  m.Play(AnimationHash("Falling"));
  EXPECT_TRUE(In(m, "Falling"));
  EXPECT_EQ(m.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  m.Update(0.25f);
  // Playing the state that is already current starts it again from 0.
  m.Play("Falling");
  EXPECT_EQ(m.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

  LogCapture log;
  // An unknown name leaves the current state alone. The warning comes once for the name, not once
  // for each call.
  m.Play("Flying");
  m.Play("Flying");
  EXPECT_TRUE(In(m, "Falling"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "names no state"), 1);
}

TEST_F(AnimationStateMachineTest, ExitHooksRunWhenTheStateIsLeftByTransition) {
  AnimationStateMachine m = Make();
  m.SetInteger(kIdle, 0);
  m.Update(0.1f);
  ASSERT_TRUE(In(m, "Idle0"));
  EXPECT_TRUE(calls_.empty()) << "leaving Idle, which carries no hook";
  // Ten steps of 0.1 s play "Idle0" to its end, where its exit time takes it back to "Idle".
  for (int i = 0; i < 10; ++i) m.Update(0.1f);
  EXPECT_TRUE(In(m, "Idle"));
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].state, AnimationHash("Idle0"));
  EXPECT_NEAR(calls_[0].normalizedTime, 1.0f, 1e-5f);
  EXPECT_EQ(calls_[0].layer, 0);
  // The machine is already in the new state when the hook runs, so a hook has to use info to learn
  // what was left.
  EXPECT_EQ(calls_[0].currentAtCall, AnimationHash("Idle"));
  // ResetIdle put "Idle" back to -1, so the variation plays once per setting.
  EXPECT_EQ(m.GetInteger(kIdle), -1);
  m.Update(0.1f);
  EXPECT_TRUE(In(m, "Idle"));
}

TEST_F(AnimationStateMachineTest, ExitHooksRunWhenTheStateIsLeftByPlay) {
  AnimationStateMachine m = Make();
  m.Play("Idle0");
  // Set to 1 so that the return to -1 can only come from the hook. It does not move the machine,
  // because "Idle0" leaves by exit time alone.
  m.SetInteger(kIdle, 1);
  m.Update(0.25f);
  m.Play("Idle");
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].state, AnimationHash("Idle0"));
  EXPECT_NEAR(calls_[0].normalizedTime, 0.25f, 1e-5f);
  EXPECT_EQ(m.GetInteger(kIdle), -1);
  // Coming from "Idle", the first call leaves a state without hooks and records nothing. The
  // second leaves "Idle0" for itself and adds the second entry.
  m.Play("Idle0");
  m.Play("Idle0");  // a restart leaves the state too
  EXPECT_EQ(calls_.size(), 2u);
}

// A hook that tries to switch state from inside the switch.
class PlayingHook : public StateHook {
 public:
  void OnStateExit(AnimationStateMachine& animator, const AnimatorStateInfo&, int) override { animator.Play("Dead0"); }
};

TEST_F(AnimationStateMachineTest, UnknownHookAndPlayFromHookAreLoggedNotFatal) {
  StateHookRegistry partial;
  // Put under the name "ResetIdle", so leaving "Idle1" of the shared controller runs it.
  // "Recorder" stays unregistered on purpose; /states/3 in the message is "Idle0", counted from 0.
  partial.Register<PlayingHook>("ResetIdle");
  auto load = AnimatorController::Parse(kCharacter, "hero.json");
  ASSERT_TRUE(load);
  LogCapture log;
  AnimationStateMachine m(load.controller, partial);
  EXPECT_TRUE(log.Contains("hero.json: /states/3/hooks/0: no hook type 'Recorder' is registered"));
  m.Play("Idle1");
  // The hook asks for "Dead0" in the middle of this switch. That request is refused with an error
  // and the switch to "Jump" goes through.
  m.Play("Jump");
  EXPECT_TRUE(In(m, "Jump"));
  EXPECT_EQ(log.Count(LogLevel::Error, "Play called from a state-exit hook"), 1);
}

TEST_F(AnimationStateMachineTest, MisusedParameterIdsAreLoggedOnceAndIgnored) {
  AnimationStateMachine m = Make();
  LogCapture log;
  m.SetTrigger(AnimationHash("Jmp"));
  m.SetTrigger(AnimationHash("Jmp"));
  // The wrong-type write must not set the trigger: after the Update below the machine is still in
  // "Idle". The read that follows gives 0, and both misuses together log one warning.
  m.SetInteger(kJump, 3);  // a trigger, not an integer
  EXPECT_EQ(m.GetInteger(kJump), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "is not in the controller"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "('Jump') is of another type"), 1);
  m.Update(0.1f);
  EXPECT_TRUE(In(m, "Idle"));
}

TEST_F(AnimationStateMachineTest, PoseGivesClipAndPhaseForTheRenderer) {
  AnimationStateMachine m = Make();
  m.Update(2.5f);  // "Idle" loops over 2 s
  AnimationPose pose = m.CurrentPose();
  EXPECT_EQ(pose.clip, "idle_loop");
  // 2.5 s over a length of 2 s is 1.25 rounds. The phase keeps the part within the round, 0.25,
  // while normalizedTime goes on counting past 1.
  EXPECT_NEAR(pose.phase, 0.25f, 1e-5f);
  EXPECT_NEAR(m.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f, 1e-5f);

  m.Play("Dead0");  // no exit: holds its last pose
  m.Update(5.0f);
  EXPECT_EQ(m.CurrentPose().clip, "Dead0");
  // Without "loop" the phase stops at 1 however long the state goes on; the clip name falls back
  // to the state's name.
  EXPECT_EQ(m.CurrentPose().phase, 1.0f);
}

}  // namespace
}  // namespace engine
