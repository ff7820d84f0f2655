// The runtime of one animation state machine: parameter values, the current
// state of layer 0 and its time, transitions and state-exit hooks. A plain
// class; the Animator component owns one and advances it each frame.
//
// Each Update(dt):
//   1. the current state's time advances by dt;
//   2. the any-state transitions, then the current state's own, are tried in
//      their authored order; the first whose exit time has come and whose
//      conditions all hold fires, and no other in this Update;
//   3. a firing transition consumes (resets) the triggers it tested; other set
//      triggers stay set until a transition uses them or ResetTrigger;
//   4. the new state starts at time 0, then the left state's hooks run.
// Play switches at once, with the same steps 4; playing the current state
// restarts it and counts as leaving it.
//
// Misuse (an id the controller lacks, a parameter of another type) is logged
// once per id and ignored; getters then return 0 / false.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/animation_hash.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_state_info.h"
#include "engine/animation/state_hook.h"

namespace engine {

class AnimationStateMachine {
 public:
  // Starts in the controller's default state with every parameter at its default.
  // Hook names the registry lacks are logged (controller and state named) and left out.
  explicit AnimationStateMachine(std::shared_ptr<const AnimatorController> controller,
                                 const StateHookRegistry& hooks = StateHookRegistry::Shared());
  AnimationStateMachine(AnimationStateMachine&&) = default;
  AnimationStateMachine& operator=(AnimationStateMachine&&) = default;
  ~AnimationStateMachine();

  static constexpr int32_t StringToHash(std::string_view name) { return AnimationHash(name); }

  // Parameters, by id.
  void SetTrigger(int32_t id);
  void ResetTrigger(int32_t id);
  bool IsTriggerSet(int32_t id) const;
  void SetInteger(int32_t id, int32_t value);
  int32_t GetInteger(int32_t id) const;
  void SetFloat(int32_t id, float value);
  float GetFloat(int32_t id) const;
  void SetBool(int32_t id, bool value);
  bool GetBool(int32_t id) const;

  // Switches to a state at once, from time 0. Unknown states are logged and ignored.
  void Play(int32_t stateId);
  void Play(std::string_view stateName) { Play(AnimationHash(stateName)); }

  // Advances time by deltaTime seconds (negative or not finite counts as 0) and
  // fires at most one transition. Allocates nothing.
  void Update(float deltaTime);

  // Only layer 0 exists; another index is logged and gives an empty info.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
  AnimationPose CurrentPose() const;

  const AnimatorController& controller() const { return *controller_; }

 private:
  struct Value {
    int32_t intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;  // bools and triggers
  };

  // The value of a parameter of that id and type, or nullptr after logging once.
  Value* Find(int32_t id, AnimatorParameterType type, const char* operation);
  const Value* Find(int32_t id, AnimatorParameterType type, const char* operation) const;
  void ReportOnce(int32_t id, const char* message) const;

  float NormalizedTime() const;
  // Fires the first transition of the list that can, consuming its triggers.
  bool TryFire(const std::vector<AnimatorTransition>& transitions, bool fromAnyState);
  bool CanFire(const AnimatorTransition& transition, bool fromAnyState) const;
  bool Holds(const AnimatorCondition& condition) const;
  void SwitchTo(int state);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;                                  // one per controller parameter
  std::vector<std::vector<std::unique_ptr<StateHook>>> hooks_;  // one list per controller state

  // Layer 0.
  int current_ = 0;
  double elapsed_ = 0.0;  // seconds in the current state; double so fixed steps add up exactly enough
  bool inExitHooks_ = false;

  mutable std::vector<int32_t> reported_;  // ids already logged as misused
};

}  // namespace engine
