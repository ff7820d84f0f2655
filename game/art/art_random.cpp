/*
 * Stateless noise: Hash01 scrambles a lattice point and seed into a fixed value, and TileNoise
 * blends the four corners around a position.
 */
#include "game/art/art_random.h"

#include <cmath>

namespace halvick::art {

float Hash01(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // A float holds 24 bits exactly, so the largest result, 16777215/16777216, stays below 1.
  return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

float TileNoise(float x, float y, int period, uint32_t seed) {
  if (period < 1) period = 1;
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const float tx = x - fx;
  const float ty = y - fy;
  // C++ remainders keep the sign: with period 4, -1 gives -1, moved up to 3.
  auto wrap = [period](float v) {
    int i = static_cast<int>(v) % period;
    return i < 0 ? i + period : i;
  };
  const int x0 = wrap(fx), x1 = wrap(fx + 1.0f), y0 = wrap(fy), y1 = wrap(fy + 1.0f);
  const float sx = tx * tx * (3.0f - 2.0f * tx);
  const float sy = ty * ty * (3.0f - 2.0f * ty);
  const float top = Hash01(x0, y0, seed) + (Hash01(x1, y0, seed) - Hash01(x0, y0, seed)) * sx;
  const float bottom = Hash01(x0, y1, seed) + (Hash01(x1, y1, seed) - Hash01(x0, y1, seed)) * sx;
  return top + (bottom - top) * sy;
}

}  // namespace halvick::art
