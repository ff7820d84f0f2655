/*
 * Puts the animator's idle choice back to -1 on state exit, and registers the hook only where the
 * registry lacks its name.
 */
#include "game/player/reset_idle.h"

#include "engine/animation/animation_state_machine.h"

void ResetIdle::OnStateExit(engine::AnimationStateMachine& animator, const engine::AnimatorStateInfo& /*stateInfo*/,
                            int /*layerIndex*/) {
  animator.SetInteger(Anim_Property_Idle, -1);
}

void ResetIdle::Register(engine::StateHookRegistry& registry) {
  if (!registry.Contains(kHookName)) registry.Register<ResetIdle>(kHookName);
}
