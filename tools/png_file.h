// PNG files with compression (libpng), for pictures too big to write
// uncompressed: the level checker's plan views and contact sheet.
#pragma once

#include <string>

#include "engine/render/image.h"

namespace tools {

// Writes `image` as an 8-bit RGBA PNG. On failure returns false with the file and the reason in `error`.
bool WriteCompressedPng(const engine::Image& image, const std::string& path, std::string& error);

}  // namespace tools
