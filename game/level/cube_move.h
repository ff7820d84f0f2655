// A pickup that flies to the player while the magnet runs.
//
// The player's detector (tag "Detector") is active only while the magnet runs:
// touching it sets the detector as the target and starts the flight; touching
// the player (tag "Player") stops it, and the player's trigger handling
// collects the pickup. A later detector contact retargets the flight.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

class CubeMove : public engine::Component {
 public:
  static constexpr float speed = 30.0f;  // world units per second

  engine::Ref<engine::Transform> target;  // the point to fly to
  bool isMagnet = false;                  // flying

  // Sets the target and starts flying.
  void SetTarget(engine::Transform* newTarget);
  void Stop();

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
