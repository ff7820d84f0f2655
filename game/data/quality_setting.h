// Fixes the frame pacing before the first frame: no waiting for vertical
// sync, 60 frames per second.
#pragma once

#include "engine/scene/component.h"

class QualitySetting : public engine::Component {
 public:
  void Start() override;
};
