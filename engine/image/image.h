// A CPU-side picture: width x height RGBA8 pixels, rows from the top down,
// straight (not premultiplied) alpha. Textures and UI sprites are made as
// Images and handed to the renderer or written out as PNG.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Rgba8 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
  bool operator==(const Rgba8&) const = default;
};

class Image {
 public:
  Image() = default;
  // A picture of the given size (negative sizes count as 0), every pixel `fill`.
  Image(int width, int height, Rgba8 fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Pixel access; coordinates outside the picture read as transparent black
  // and are ignored when written.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 color);

  // The pixels as bytes, 4 per pixel, row 0 first: what a texture upload takes.
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t>& Bytes() { return bytes_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
