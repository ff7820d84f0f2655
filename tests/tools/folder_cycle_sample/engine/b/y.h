// The other half, and an engine file that includes the game.
#pragma once

#include "engine/a/x.h"
#include "game/c/z.h"
