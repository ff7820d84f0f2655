// What a state machine tells about the state a layer is in.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/animation/animation_hash.h"

namespace engine {

struct AnimatorStateInfo {
  int32_t nameHash = 0;        // AnimationHash of the state's name; 0 for none
  float normalizedTime = 0.0f;  // seconds played / length; goes past 1 while a loop repeats
  float length = 0.0f;          // seconds
  bool loop = false;

  bool IsName(std::string_view name) const { return nameHash != 0 && nameHash == AnimationHash(name); }
};

// What the renderer needs to pose a character: the clip and where in it.
struct AnimationPose {
  std::string_view clip;  // the state's pose name; valid while its machine lives
  float phase = 0.0f;     // 0..1 through the clip: wraps for loops, holds at 1 otherwise
};

}  // namespace engine
