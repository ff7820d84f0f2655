// The one shared, seedable pseudo-random source of a run. Every random choice
// of the game draws from it, so a run is reproducible from its seed.
#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Integer in [min, max); returns min when the range is empty.
  static int Range(int min, int max);
  // Float in [min, max] (both ends possible).
  static float Range(float min, float max);
  // Float in [0, 1].
  static float Value();
  // A point inside (or on) the unit circle.
  static glm::vec2 InsideUnitCircle();

 private:
  static std::mt19937_64& Engine();
};

}  // namespace engine
