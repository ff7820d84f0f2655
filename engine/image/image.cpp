/*
 * Stores pixels as one flat byte array, four bytes each, row after row. Reading and writing share
 * the same bounds check and index formula.
 */
#include "engine/image/image.h"

#include <algorithm>

namespace engine {

Image::Image(int width, int height, Rgba8 fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // A picture with one empty side loses the other too: 0 x 5 becomes 0 x 0, so both sizes agree
  // with the empty byte array.
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  bytes_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  for (size_t i = 0; i < bytes_.size(); i += 4) {
    bytes_[i] = fill.r;
    bytes_[i + 1] = fill.g;
    bytes_[i + 2] = fill.b;
    bytes_[i + 3] = fill.a;
  }
}

Rgba8 Image::At(int x, int y) const {
  if (!Contains(x, y)) return {};
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {bytes_[i], bytes_[i + 1], bytes_[i + 2], bytes_[i + 3]};
}

void Image::Set(int x, int y, Rgba8 color) {
  if (!Contains(x, y)) return;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  bytes_[i] = color.r;
  bytes_[i + 1] = color.g;
  bytes_[i + 2] = color.b;
  bytes_[i + 3] = color.a;
}

}  // namespace engine
