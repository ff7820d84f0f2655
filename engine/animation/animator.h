// The Animator component: owns one animation state machine built from a
// controller and advances it by the frame's game time in its Update. The
// runtime calls forward to the machine; without a controller they are logged
// once and do nothing (getters give 0 / false, the state info is empty).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/animation/animation_state_machine.h"
#include "engine/scene/component.h"

namespace engine {

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  static constexpr int32_t StringToHash(std::string_view name) { return AnimationHash(name); }

  // A new machine: default state, parameters at their defaults, fresh hooks.
  // nullptr leaves the component without a machine.
  void SetController(std::shared_ptr<const AnimatorController> controller,
                     const StateHookRegistry& hooks = StateHookRegistry::Shared());
  bool HasController() const { return machine_.has_value(); }
  // The machine itself, or nullptr without a controller. Owned by this component.
  AnimationStateMachine* machine() { return machine_ ? &*machine_ : nullptr; }

  void SetTrigger(int32_t id);
  void ResetTrigger(int32_t id);
  bool IsTriggerSet(int32_t id) const;
  void SetInteger(int32_t id, int32_t value);
  int32_t GetInteger(int32_t id) const;
  void SetFloat(int32_t id, float value);
  float GetFloat(int32_t id) const;
  void SetBool(int32_t id, bool value);
  bool GetBool(int32_t id) const;
  void Play(int32_t stateId);
  void Play(std::string_view stateName) { Play(AnimationHash(stateName)); }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
  // For the renderer: the current state's pose name and phase.
  AnimationPose CurrentPose() const;

  void Update() override;

 private:
  // The machine, or nullptr after logging once that there is none.
  const AnimationStateMachine* Machine(const char* operation) const;
  AnimationStateMachine* Machine(const char* operation);

  std::optional<AnimationStateMachine> machine_;
  mutable bool reportedMissing_ = false;
};

}  // namespace engine
