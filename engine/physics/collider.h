// Colliders: the shapes of scene objects that take part in trigger reports.
//
// A collider takes part while it is enabled and its object is active in the
// hierarchy; it joins the running PhysicsWorld on OnEnable and leaves it on
// OnDisable (the world is made on first use). Reports only come for pairs in
// which at least one collider is a trigger, and never for two colliders of the
// same scene object. See physics_world.h for when reports are delivered.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/physics/aabb.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // World-space bounding box of the shape, from the transform as it is now
  // (also while the collider is disabled).
  virtual Aabb bounds() const = 0;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  Collider() = default;
  // Shapes call this when their size or placement on the object changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  static constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();

  PhysicsWorld* world_ = nullptr;  // the world holding our slot; clears it when it goes first
  uint32_t slot_ = kNoSlot;        // our entry in the world, kept from first enable to destruction
  bool isTrigger_ = false;
};

}  // namespace engine
