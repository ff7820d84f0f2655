// Where the horizon crosses the picture, for the sky's gradient: the sky has
// its horizon colour there, which is also the fog's, so that the far ground
// fades into the sky without a seam.
#pragma once

#include "engine/render/frame/frame_builder.h"

namespace engine {

// The height of the horizon at the middle of the picture: 0 at its bottom
// edge, 1 at its top; below 0 or above 1 when the horizon is out of the
// picture (a camera looking up or down steeply).
float HorizonHeight(const FrameView& view);

}  // namespace engine
