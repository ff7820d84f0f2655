// The game's title art for the loading scene: a stack of bright cubes with the
// rider standing on top, drawn in the isometric look of the game's icons.
// Straight-alpha RGBA on a transparent ground; the name itself is set as text
// over it by the scene.
#pragma once

#include "engine/image/image.h"

namespace halvick::art {

// About 2 : 3 (width : height), `width` pixels wide.
engine::Image MakeTitleStack(int width = 480);

}  // namespace halvick::art
