// Fixed-seed pseudo-random numbers for art and sound. They are apart from the
// game's shared generator on purpose: making art must never shift the game's
// random sequence, and the same seed always gives the same picture or clip.
#pragma once

#include <cstdint>

namespace halvick::art {

class ArtRandom {
 public:
  explicit ArtRandom(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

  uint32_t NextU32() {  // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Float in [0, 1).
  float Next01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }
  float Range(float low, float high) { return low + (high - low) * Next01(); }
  // Float in [-1, 1).
  float Bipolar() { return Next01() * 2.0f - 1.0f; }

 private:
  uint32_t state_;
};

// A fixed value in [0, 1) for each lattice point and seed.
float Hash01(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1] that repeats every `period` units along x and y
// (so textures made from it tile).
float TileNoise(float x, float y, int period, uint32_t seed);

}  // namespace halvick::art
