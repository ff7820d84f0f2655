/*
 * Shrinks an RGBA image to the next mipmap level by averaging blocks of four pixels, channel by
 * channel; an empty image gives an empty one.
 */
#include "engine/render/image_mips.h"

#include <algorithm>
#include <cstddef>

namespace engine {

Image HalfSize(const Image& image) {
  if (image.Empty()) return {};
  const int w = image.Width();
  const int h = image.Height();
  Image half(std::max(1, w / 2), std::max(1, h / 2));
  const std::vector<uint8_t>& src = image.Bytes();
  std::vector<uint8_t>& dst = half.Bytes();
  const size_t rowIn = static_cast<size_t>(w);
  const size_t rowOut = static_cast<size_t>(half.Width());
  auto at = [](size_t row, int x, int y) { return (static_cast<size_t>(y) * row + static_cast<size_t>(x)) * 4; };
  for (int y = 0; y < half.Height(); ++y) {
    // The clamp matters for a side of one pixel: both samples then fall on row 0, which counts
    // twice and keeps the divisor at 4.
    const int y0 = std::min(2 * y, h - 1);
    const int y1 = std::min(2 * y + 1, h - 1);
    for (int x = 0; x < half.Width(); ++x) {
      const int x0 = std::min(2 * x, w - 1);
      const int x1 = std::min(2 * x + 1, w - 1);
      const size_t a = at(rowIn, x0, y0);
      const size_t b = at(rowIn, x1, y0);
      const size_t c = at(rowIn, x0, y1);
      const size_t d = at(rowIn, x1, y1);
      const size_t out = at(rowOut, x, y);
      for (size_t k = 0; k < 4; ++k) {
        // Adding 2 rounds to nearest: 10, 10, 11, 11 sum to 42, and 44 / 4 gives 11.
        dst[out + k] = static_cast<uint8_t>((src[a + k] + src[b + k] + src[c + k] + src[d + k] + 2) / 4);
      }
    }
  }
  return half;
}

}  // namespace engine
