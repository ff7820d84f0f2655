// The magnet's pickup volume: follows the player's sideways offset by taking
// the player's local position each frame (both sit under the path follower).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

class CubeDetector : public engine::Component {
 public:
  engine::Ref<engine::Transform> player;  // set in the scene

  void Update() override;
};
