/*
 * Puts a state machine behind a component that may have none. The runtime calls fetch it through
 * Machine, which warns once when it is absent, and then forward or return an empty result.
 * SetController replaces the whole machine, and Update advances it by the frame's time.
 */
#include "engine/animation/animator.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace engine {

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller, const StateHookRegistry& hooks) {
  // The old machine goes first, so its parameter values, current state and elapsed time are lost
  // even when the new controller is the same one, and a null controller leaves none.
  machine_.reset();
  if (controller) machine_.emplace(std::move(controller), hooks);
  // Allows one new warning if the component is used without a controller after this call.
  reportedMissing_ = false;
}

AnimationStateMachine* Animator::Machine(const char* operation) {
  return const_cast<AnimationStateMachine*>(std::as_const(*this).Machine(operation));
}

const AnimationStateMachine* Animator::Machine(const char* operation) const {
  if (machine_) return &*machine_;
  // One flag serves all operations, so only the first call made without a controller is named in
  // the log.
  if (!reportedMissing_) {
    reportedMissing_ = true;
    std::string owner = gameObject() ? gameObject()->name() : std::string("?");
    Log::Warning(std::string("Animator on '") + owner + "': " + operation +
                 " without a controller is ignored; give it one with SetController");
  }
  return nullptr;
}

void Animator::Update() {
  // Tests machine_ directly instead of calling Machine, so a component that has no controller yet
  // does not warn just because frames pass.
  if (machine_) machine_->Update(Time::DeltaTime());
}

void Animator::SetTrigger(int32_t id) {
  if (auto* m = Machine("SetTrigger")) m->SetTrigger(id);
}
void Animator::ResetTrigger(int32_t id) {
  if (auto* m = Machine("ResetTrigger")) m->ResetTrigger(id);
}
bool Animator::IsTriggerSet(int32_t id) const {
  // Reading without a machine also counts as misuse and logs, then gives the same result as an
  // unset trigger.
  auto* m = Machine("IsTriggerSet");
  return m && m->IsTriggerSet(id);
}
void Animator::SetInteger(int32_t id, int32_t value) {
  if (auto* m = Machine("SetInteger")) m->SetInteger(id, value);
}
int32_t Animator::GetInteger(int32_t id) const {
  auto* m = Machine("GetInteger");
  return m ? m->GetInteger(id) : 0;
}
void Animator::SetFloat(int32_t id, float value) {
  if (auto* m = Machine("SetFloat")) m->SetFloat(id, value);
}
float Animator::GetFloat(int32_t id) const {
  auto* m = Machine("GetFloat");
  return m ? m->GetFloat(id) : 0.0f;
}
void Animator::SetBool(int32_t id, bool value) {
  if (auto* m = Machine("SetBool")) m->SetBool(id, value);
}
bool Animator::GetBool(int32_t id) const {
  auto* m = Machine("GetBool");
  return m && m->GetBool(id);
}
void Animator::Play(int32_t stateId) {
  if (auto* m = Machine("Play")) m->Play(stateId);
}
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  auto* m = Machine("GetCurrentAnimatorStateInfo");
  return m ? m->GetCurrentAnimatorStateInfo(layerIndex) : AnimatorStateInfo{};
}
AnimationPose Animator::CurrentPose() const {
  auto* m = Machine("CurrentPose");
  return m ? m->CurrentPose() : AnimationPose{};
}

}  // namespace engine
