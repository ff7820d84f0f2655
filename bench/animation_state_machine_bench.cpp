// Cost of one character's animation per frame: a steady frame, and a frame in
// which a trigger fires a transition.
#include <benchmark/benchmark.h>

#include "engine/animation/animation_state_machine.h"

namespace {

// Idle loops, and Jump, Falling and the two idle variants each lead back to it at exit time 1.0.
// The parameter "Idle" defaults to -1 so that neither variant's condition, equals 0 or equals 1,
// holds until it is set. Each Dead transition needs both the trigger and its own DeadRandom value,
// so one trigger leads to one of three states.
constexpr const char* kCharacter = R"({
  "parameters": [{"name": "Jump", "type": "trigger"}, {"name": "Falling", "type": "trigger"},
                 {"name": "Win", "type": "trigger"}, {"name": "Dead", "type": "trigger"},
                 {"name": "Idle", "type": "int", "default": -1}, {"name": "DeadRandom", "type": "int"}],
  "states": [
    {"name": "Idle", "length": 2.0, "loop": true,
     "transitions": [{"to": "Jump", "conditions": [{"parameter": "Jump"}]},
                     {"to": "Falling", "conditions": [{"parameter": "Falling"}]},
                     {"to": "Idle0", "conditions": [{"parameter": "Idle", "mode": "equals", "value": 0}]},
                     {"to": "Idle1", "conditions": [{"parameter": "Idle", "mode": "equals", "value": 1}]}]},
    {"name": "Jump", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1.0}]},
    {"name": "Falling", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1.0}]},
    {"name": "Idle0", "length": 1.0, "transitions": [{"to": "Idle", "exitTime": 1.0}]},
    {"name": "Idle1", "length": 1.0, "transitions": [{"to": "Idle", "exitTime": 1.0}]},
    {"name": "Win", "length": 1.0, "loop": true},
    {"name": "Dead0", "length": 1.0}, {"name": "Dead1", "length": 1.0}, {"name": "Dead2", "length": 1.0}],
  "anyStateTransitions": [
    {"to": "Win", "conditions": [{"parameter": "Win"}]},
    {"to": "Dead0", "conditions": [{"parameter": "Dead"}, {"parameter": "DeadRandom", "mode": "equals", "value": 0}]},
    {"to": "Dead1", "conditions": [{"parameter": "Dead"}, {"parameter": "DeadRandom", "mode": "equals", "value": 1}]},
    {"to": "Dead2", "conditions": [{"parameter": "Dead"}, {"parameter": "DeadRandom", "mode": "equals", "value": 2}]}]
})";

// The hook registry is static so that it outlives the machines returned from here, even if they
// keep referring to it. Parsing happens on each call, which both benchmarks make before their
// timed loop.
engine::AnimationStateMachine MakeMachine() {
  static engine::StateHookRegistry hooks;
  return engine::AnimationStateMachine(engine::AnimatorController::Parse(kCharacter, "bench.json").controller, hooks);
}

void BM_AnimationSteadyFrame(benchmark::State& state) {
  auto machine = MakeMachine();
  for (auto _ : state) machine.Update(1.0f / 60.0f);
  // Using the state after the loop keeps the compiler from discarding the updates as having no
  // effect.
  benchmark::DoNotOptimize(machine.GetCurrentAnimatorStateInfo(0).normalizedTime);
}
BENCHMARK(BM_AnimationSteadyFrame);

void BM_AnimationTriggeredJump(benchmark::State& state) {
  // Hashed once ahead of the loop, so that the timing covers setting a trigger by its number and
  // not the hashing of its name.
  const int32_t jump = engine::AnimationStateMachine::StringToHash("Jump");
  auto machine = MakeMachine();
  for (auto _ : state) {
    // Jump's trigger is a condition only on Idle's transitions, so each iteration has to begin in
    // Idle for it to fire. The cost of Play is therefore part of the measured time.
    machine.Play("Idle");
    machine.SetTrigger(jump);
    machine.Update(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(machine.GetCurrentAnimatorStateInfo(0).nameHash);
}
BENCHMARK(BM_AnimationTriggeredJump);

}  // namespace
