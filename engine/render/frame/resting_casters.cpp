#include "engine/render/frame/resting_casters.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Centres across the ground are gridded in cells this wide, centred on its
// multiples: a support is looked for in the cell of the upper's centre.
constexpr float kCell = 0.5f;
constexpr float kTouch = 0.02f;  // the gap between top and bottom still taken as resting
constexpr float kMargin = 0.02f;  // how far a support's top may reach past the footprint

// The grid cell of a coordinate, or false where it lies too far out to be gridded.
bool CellOf(float v, int32_t& cell) {
  if (!(std::abs(v) < 1.0e6f)) return false;  // NaN included
  cell = static_cast<int32_t>(std::floor(v / kCell + 0.5f));
  return true;
}

// Neighbouring cells land far apart, so runs of taken slots stay short.
size_t Hash(int32_t x, int32_t z) {
  uint64_t h = (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return static_cast<size_t>(h);
}

glm::vec3 Centre(const WorldBox& b) { return (b.min + b.max) * 0.5f; }

// Whether `lower` holds up `upper` with a top no wider than upper's footprint.
bool Supports(const WorldBox& lower, const WorldBox& upper) {
  return lower.max.y - lower.min.y > kTouch && std::abs(upper.min.y - lower.max.y) <= kTouch &&
         lower.min.x >= upper.min.x - kMargin && lower.max.x <= upper.max.x + kMargin &&
         lower.min.z >= upper.min.z - kMargin && lower.max.z <= upper.max.z + kMargin;
}

}  // namespace

void RestingCasters::Find(std::span<const WorldBox> casters, std::vector<uint8_t>& resting) {
  resting.assign(casters.size(), 0);
  if (casters.size() < 2) return;
  size_t want = 16;
  while (want < casters.size() * 2) want *= 2;
  if (slots_.size() < want) {
    slots_.assign(want, Slot{});
  } else {
    std::fill(slots_.begin(), slots_.end(), Slot{});
  }
  for (size_t i = 0; i < casters.size(); ++i) {
    const glm::vec3 c = Centre(casters[i]);
    int32_t x = 0, z = 0;
    if (CellOf(c.x, x) && CellOf(c.z, z)) Insert(x, z, static_cast<int32_t>(i));
  }
  for (size_t i = 0; i < casters.size(); ++i) resting[i] = RestsOnAnother(casters, i) ? 1 : 0;
}

void RestingCasters::Insert(int32_t x, int32_t z, int32_t caster) {
  const size_t mask = slots_.size() - 1;
  size_t at = Hash(x, z) & mask;
  while (slots_[at].caster >= 0) at = (at + 1) & mask;
  slots_[at] = {x, z, caster};
}

bool RestingCasters::RestsOnAnother(std::span<const WorldBox> casters, size_t upper) const {
  const WorldBox& u = casters[upper];
  const glm::vec3 c = Centre(u);
  int32_t x = 0, z = 0;
  if (!CellOf(c.x, x) || !CellOf(c.z, z)) return false;
  const size_t mask = slots_.size() - 1;
  for (size_t at = Hash(x, z) & mask; slots_[at].caster >= 0; at = (at + 1) & mask) {
    const Slot& s = slots_[at];
    if (s.x != x || s.z != z || static_cast<size_t>(s.caster) == upper) continue;
    if (Supports(casters[static_cast<size_t>(s.caster)], u)) return true;
  }
  return false;
}

}  // namespace engine
