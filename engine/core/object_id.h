// The id of a scene object or component: an index into the one slot table and
// the generation of that slot (engine/scene/object.h). Lower modules (routines,
// delayed calls, sound) keep ids of their owners without knowing the scene.
#pragma once

#include <cstdint>

namespace engine {

struct ObjectId {
  uint32_t index = 0;  // 0 is never used, so a default id is "none"
  uint32_t generation = 0;
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

}  // namespace engine
