// Writes Images as PNG files: 8-bit RGBA, no filtering, zlib "stored"
// (uncompressed) blocks. Big files, no dependency; enough for screenshots and
// for looking at generated art.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// The whole PNG file in memory; empty for an empty image.
std::vector<uint8_t> EncodePng(const Image& image);
// Writes EncodePng(image) to `path`. On failure returns false and, when
// `error` is given, says which file failed and why.
bool WritePng(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace engine
