// A state-exit hook of the character's animation controller: when a state that
// carries it is left, the "Idle" integer goes back to -1, so each idle variation
// plays once per choice of the player controller. Content attaches it by the
// name "ResetIdle".
#pragma once

#include <cstdint>

#include "engine/animation/animation_hash.h"
#include "engine/animation/state_hook.h"

class ResetIdle : public engine::StateHook {
 public:
  static constexpr const char* kHookName = "ResetIdle";
  static constexpr int32_t Anim_Property_Idle = engine::AnimationHash("Idle");

  void OnStateExit(engine::AnimationStateMachine& animator, const engine::AnimatorStateInfo& stateInfo,
                   int layerIndex) override;

  // Makes the hook known to the animators of the run (again is harmless).
  static void Register(engine::StateHookRegistry& registry = engine::StateHookRegistry::Shared());
};
