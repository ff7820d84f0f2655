// Mipmap levels made on the CPU. The renderer uploads them itself rather than
// asking the driver (glGenerateMipmap), which a software driver does through
// a blit whose shaders it compiles on first use: a quarter of a second before
// the first picture.
#pragma once

#include "engine/render/image.h"

namespace engine {

// The next mipmap level: each side halved (at least 1 pixel), every pixel the
// rounded mean of the 2 x 2 block it covers (of 2 x 1 or 1 x 2 along a side
// of one pixel); an odd last column or row is dropped, as by halving.
Image HalfSize(const Image& image);

}  // namespace engine
