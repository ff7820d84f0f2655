// Which shadow casters rest on another caster no wider than they are, as the
// cubes of a stack do. A blob shadow lies at the bottom of its caster's
// bounds: for such a caster it is inside the caster, over the top of the one
// below, and only a faint ring hangs in the air past that top's edges. The
// frame leaves those shadows out; the bottom of a stack keeps its own, on the
// ground, and a caster whose support goes casts again in that frame.
//
// A support is found when its centre across the ground shares a grid cell
// (half a unit) with the upper's, as in a stack; elsewhere the shadow stays.
// One look-up per caster, so a frame costs O(n); the table keeps its room
// from frame to frame, so a steady scene allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/frame/frustum.h"

namespace engine {

class RestingCasters {
 public:
  // Marks each of `casters` that rests on another: `resting[i]` is 1 for
  // those, 0 for the rest (resized to the casters' count).
  void Find(std::span<const WorldBox> casters, std::vector<uint8_t>& resting);

 private:
  struct Slot {
    int32_t x = 0;
    int32_t z = 0;
    int32_t caster = -1;  // -1: empty
  };

  void Insert(int32_t x, int32_t z, int32_t caster);
  bool RestsOnAnother(std::span<const WorldBox> casters, size_t upper) const;

  std::vector<Slot> slots_;  // open addressing, a power of two long
};

}  // namespace engine
