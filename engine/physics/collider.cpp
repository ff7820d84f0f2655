/*
 * Passes enabling, disabling, shape and trigger changes on to the physics world. Only OnEnable()
 * asks for the current world; the rest skip the call while world_ is null.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"

namespace engine {

Collider::~Collider() {
  if (world_ != nullptr) world_->Forget(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (world_ != nullptr) world_->TriggerChanged(*this);
}

void Collider::OnEnable() { PhysicsWorld::Current().Enable(*this); }

void Collider::OnDisable() {
  if (world_ != nullptr) world_->Disable(*this);
}

void Collider::ShapeChanged() {
  if (world_ != nullptr) world_->ShapeChanged(*this);
}

}  // namespace engine
