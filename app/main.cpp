/*
 * Turns the command line into the process's exit code: a parse error is printed to stderr and
 * gives 2, a help request prints its text and gives 0, and otherwise RunGame's result is passed
 * on.
 */
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/core/heap_settings.h"

int main(int argc, char** argv) {
  // Taken before anything else, so that the timings also count the heap set-up and the parsing.
  const auto launch = std::chrono::steady_clock::now();
  engine::KeepFreedHeapForReuse();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  halvick::app::ParsedCommandLine parsed = halvick::app::ParseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "halvick: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(halvick::app::HelpText().c_str(), stdout);
    return 0;
  }
  return halvick::app::RunGame(parsed.options, launch);
}
