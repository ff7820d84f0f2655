/*
 * Runs one controller as a live state machine. The constructor lays out values_ and hooks_ in the
 * controller's own order, so an index from FindParameter or FindState works in the controller's
 * lists and in these. Setters only store values; Update adds time and then looks for a transition,
 * passing from TryFire through CanFire and Holds to SwitchTo. Play reaches the same SwitchTo
 * without testing anything. The controller is shared and only read, so current_, elapsed_ and the
 * values are what change here.
 */
#include "engine/animation/animation_state_machine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/json_place.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Fixed time steps rarely sum to a state's length exactly; this much short still counts.
constexpr double kExitTimeTolerance = 1e-5;
}  // namespace

// Copies every default into values_ and makes this machine's own hook objects from the registry,
// so machines that share a controller do not share parameter values.
AnimationStateMachine::AnimationStateMachine(std::shared_ptr<const AnimatorController> controller,
                                             const StateHookRegistry& hooks)
    : controller_(std::move(controller)) {
  assert(controller_ && "an AnimationStateMachine needs a controller");
  for (const AnimatorParameter& parameter : controller_->parameters())
    values_.push_back({parameter.defaultInt, parameter.defaultFloat, parameter.defaultBool});
  const auto& states = controller_->states();
  // Sized for all states up front, because SwitchTo indexes hooks_ by state without a check, even
  // for a state that has no hooks.
  hooks_.resize(states.size());
  for (size_t s = 0; s < states.size(); ++s) {
    for (size_t h = 0; h < states[s].hooks.size(); ++h) {
      const std::string& name = states[s].hooks[h];
      auto hook = hooks.Create(name);
      if (!hook) {
        // Rebuilds the hook's place in the controller's JSON, for example entry 0 of "hooks" in
        // state 2, so the message points at the name to correct.
        const JsonPlace top;
        const JsonPlace statesAt(top, "states");
        const JsonPlace state(statesAt, s);
        const JsonPlace hooksAt(state, "hooks");
        Log::Error(PlacedMessage(controller_->source(), JsonPlace(hooksAt, h),
                                 "no hook type '" + name + "' is registered; the state runs without it"));
        // A skipped hook leaves no gap: with three names and the second unknown, hooks_[s] holds
        // two entries, so positions there need not match the controller's hook list.
        continue;
      }
      hooks_[s].push_back(std::move(hook));
    }
  }
  current_ = controller_->defaultState();
}

AnimationStateMachine::~AnimationStateMachine() = default;

// [SECTION] Parameters

void AnimationStateMachine::ReportOnce(int32_t id, const char* message) const {
  // Remembers ids alone, not the message, so a second kind of misuse of the same id stays silent.
  if (std::find(reported_.begin(), reported_.end(), id) != reported_.end()) return;
  reported_.push_back(id);
  Log::Warning(controller_->source() + ": parameter id " + std::to_string(id) + " " + message);
}

// Every getter and setter comes through here, so an unknown id and a wrong type are handled in one
// place. The result points into values_, which does not change size after construction.
const AnimationStateMachine::Value* AnimationStateMachine::Find(int32_t id, AnimatorParameterType type,
                                                                const char* operation) const {
  int index = controller_->FindParameter(id);
  if (index < 0) {
    ReportOnce(id, "is not in the controller; check the name given to StringToHash");
    return nullptr;
  }
  if (controller_->parameters()[index].type != type) {
    // The temporary string lives until ReportOnce returns, so the pointer from c_str stays valid
    // for the call.
    ReportOnce(id, (std::string("('") + controller_->parameters()[index].name + "') is of another type than " +
                    operation + " expects")
                       .c_str());
    return nullptr;
  }
  return &values_[index];
}

AnimationStateMachine::Value* AnimationStateMachine::Find(int32_t id, AnimatorParameterType type,
                                                          const char* operation) {
  // Casting const away is legal here because this overload runs on a non-const machine, which owns
  // the value.
  return const_cast<Value*>(std::as_const(*this).Find(id, type, operation));
}

// A trigger is a stored flag, not a count: setting it twice before an Update still allows one
// firing.
void AnimationStateMachine::SetTrigger(int32_t id) {
  if (Value* v = Find(id, AnimatorParameterType::Trigger, "SetTrigger")) v->boolValue = true;
}

void AnimationStateMachine::ResetTrigger(int32_t id) {
  if (Value* v = Find(id, AnimatorParameterType::Trigger, "ResetTrigger")) v->boolValue = false;
}

bool AnimationStateMachine::IsTriggerSet(int32_t id) const {
  const Value* v = Find(id, AnimatorParameterType::Trigger, "IsTriggerSet");
  return v && v->boolValue;
}

void AnimationStateMachine::SetInteger(int32_t id, int32_t value) {
  if (Value* v = Find(id, AnimatorParameterType::Int, "SetInteger")) v->intValue = value;
}

int32_t AnimationStateMachine::GetInteger(int32_t id) const {
  const Value* v = Find(id, AnimatorParameterType::Int, "GetInteger");
  return v ? v->intValue : 0;
}

void AnimationStateMachine::SetFloat(int32_t id, float value) {
  if (Value* v = Find(id, AnimatorParameterType::Float, "SetFloat")) v->floatValue = value;
}

float AnimationStateMachine::GetFloat(int32_t id) const {
  const Value* v = Find(id, AnimatorParameterType::Float, "GetFloat");
  return v ? v->floatValue : 0.0f;
}

void AnimationStateMachine::SetBool(int32_t id, bool value) {
  if (Value* v = Find(id, AnimatorParameterType::Bool, "SetBool")) v->boolValue = value;
}

bool AnimationStateMachine::GetBool(int32_t id) const {
  const Value* v = Find(id, AnimatorParameterType::Bool, "GetBool");
  return v && v->boolValue;
}

// [SECTION] States and transitions

void AnimationStateMachine::Play(int32_t stateId) {
  // A nested switch would change current_ and elapsed_ while SwitchTo is still running the hooks
  // of the state that was left.
  if (inExitHooks_) {
    Log::Error(controller_->source() +
               ": Play called from a state-exit hook is refused; set a parameter and let a transition switch");
    return;
  }
  int state = controller_->FindState(stateId);
  if (state < 0) {
    ReportOnce(stateId, "names no state; Play ignored");
    return;
  }
  SwitchTo(state);
}

void AnimationStateMachine::Update(float deltaTime) {
  // A zero, negative or non-finite step adds no time, but the transitions below are still tried,
  // so a set trigger can fire in a frame of zero length.
  if (std::isfinite(deltaTime) && deltaTime > 0.0f) elapsed_ += deltaTime;
  // The current state's own list is looked up only when no any-state transition fired, so current_
  // still names the state that the Update began in.
  if (!TryFire(controller_->anyStateTransitions(), true)) TryFire(controller_->states()[current_].transitions, false);
}

bool AnimationStateMachine::TryFire(const std::vector<AnimatorTransition>& transitions, bool fromAnyState) {
  for (const AnimatorTransition& t : transitions) {
    if (!CanFire(t, fromAnyState)) continue;
    // Triggers are cleared before the switch, because exit hooks run inside SwitchTo and may set
    // the same trigger again; clearing afterwards would lose that. Other parameter types keep
    // their values.
    for (const AnimatorCondition& c : t.conditions)
      if (controller_->parameters()[c.parameter].type == AnimatorParameterType::Trigger)
        values_[c.parameter].boolValue = false;
    SwitchTo(t.target);
    return true;
  }
  return false;
}

// Not wrapped for loops: 1.25 seconds in a state of length 0.5 gives 2.5, so exit times above 1
// can count loops. A state of length 0 counts as played through at once.
float AnimationStateMachine::NormalizedTime() const {
  float length = controller_->states()[current_].length;
  return length > 0.0f ? static_cast<float>(elapsed_ / length) : 1.0f;
}

bool AnimationStateMachine::CanFire(const AnimatorTransition& transition, bool fromAnyState) const {
  // Without this test, an any-state transition whose conditions stay true would restart its own
  // target on every Update.
  if (fromAnyState && transition.target == current_ && !transition.canTransitionToSelf) return false;
  if (transition.exitTime) {
    float length = controller_->states()[current_].length;
    double normalized = length > 0.0f ? elapsed_ / length : 1.0;
    // The tolerance is in normalized time, not seconds. With length 0.5 and exit time 1, an
    // elapsed time of 0.499996 gives 0.999992, which is above 0.99999 and passes.
    if (normalized < *transition.exitTime - kExitTimeTolerance) return false;
  }
  // An empty list holds, so a transition with only an exit time fires as soon as that time has
  // come.
  for (const AnimatorCondition& c : transition.conditions)
    if (!Holds(c)) return false;
  return true;
}

bool AnimationStateMachine::Holds(const AnimatorCondition& condition) const {
  const Value& v = values_[condition.parameter];
  // Greater and Less apply to both number types, and each type keeps its value and its operand in
  // separate fields, so the type decides which pair is compared.
  bool isFloat = controller_->parameters()[condition.parameter].type == AnimatorParameterType::Float;
  switch (condition.mode) {
    case AnimatorConditionMode::If: return v.boolValue;
    case AnimatorConditionMode::IfNot: return !v.boolValue;
    case AnimatorConditionMode::Equals: return v.intValue == condition.intValue;
    case AnimatorConditionMode::NotEquals: return v.intValue != condition.intValue;
    case AnimatorConditionMode::Greater:
      return isFloat ? v.floatValue > condition.floatValue : v.intValue > condition.intValue;
    case AnimatorConditionMode::Less:
      return isFloat ? v.floatValue < condition.floatValue : v.intValue < condition.intValue;
  }
  return false;
}

void AnimationStateMachine::SwitchTo(int state) {
  // Taken before current_ and elapsed_ change, because it reads both; afterwards it would describe
  // the new state at time 0 instead of the one the hooks are told about.
  AnimatorStateInfo left = GetCurrentAnimatorStateInfo(0);
  int leftIndex = current_;
  current_ = state;
  elapsed_ = 0.0;
  // Hooks see the machine already in the new state; they may set parameters, not Play.
  inExitHooks_ = true;
  for (const auto& hook : hooks_[leftIndex]) hook->OnStateExit(*this, left, 0);
  inExitHooks_ = false;
}

// [SECTION] Queries

AnimatorStateInfo AnimationStateMachine::GetCurrentAnimatorStateInfo(int layerIndex) const {
  // An empty info is returned rather than layer 0's, so a wrong index cannot pass for the current
  // state.
  if (layerIndex != 0) {
    Log::Error(controller_->source() + ": layer " + std::to_string(layerIndex) + " does not exist; only layer 0");
    return {};
  }
  const AnimatorStateDesc& state = controller_->states()[current_];
  return {state.id, NormalizedTime(), state.length, state.loop};
}

AnimationPose AnimationStateMachine::CurrentPose() const {
  const AnimatorStateDesc& state = controller_->states()[current_];
  float t = NormalizedTime();
  // A loop keeps the fraction, so 2.25 gives 0.25 and exactly 1 gives 0; a state that does not
  // loop stops at 1 and holds its end.
  float phase = state.loop ? t - std::floor(t) : std::min(t, 1.0f);
  return {state.pose, phase};
}

}  // namespace engine
