// Writes Images as PNG files through libpng: 8-bit RGBA, compressed. The one
// PNG writer of the game and its tools (screenshots, contact sheets, plan
// views, generated art).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/image.h"

namespace engine {

// The whole PNG file in memory; empty for an empty image or when libpng fails
// (then `error`, when given, says why).
std::vector<uint8_t> EncodePng(const Image& image, std::string* error = nullptr);
// Writes EncodePng(image) to `path`. On failure returns false and, when
// `error` is given, says which file failed and why.
bool WritePng(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace engine
