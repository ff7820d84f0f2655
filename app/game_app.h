// One run of the game from its command line: the window (or the headless
// fall-back), the renderer, sound and input, the scene, and the frame loop.
#pragma once

#include <chrono>

#include "app/command_line.h"

namespace halvick::app {

// Runs until the window closes or the frame count is reached; returns the
// process exit code. `launch`: when main() began (for --timings).
int RunGame(const CommandLine& options, std::chrono::steady_clock::time_point launch);

}  // namespace halvick::app
