// The halvick executable's command line. Parsing is pure: it reads the
// arguments (without the program name) and returns the options or a one-line
// error; main() prints the error and exits with code 2.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace halvick::app {

struct CommandLine {
  bool headless = false;        // null backends, fixed step, no window
  uint64_t seed = 1;            // the shared random generator's seed
  int level = 1;                // the level to open
  bool levelGiven = false;      // --level was given: it replaces the saved level
  int frames = 0;               // stop after this many frames; 0 runs until closed
  std::string screenshot;       // PNG of the last frame (needs a window)
  int sheetEvery = 0;           // with --screenshot: a contact sheet of every Nth frame instead
  int width = 540;              // window size
  int height = 960;
  bool fps = false;             // frame-time and draw-call overlay
  bool timings = false;         // log the steps of start-up with their times
  std::string dataDir;          // preferences and save file; empty: the user's folders
  std::string remoteConfig;     // remote configuration address or file; empty: the build's setting
  std::string contentDir;       // the authored data to play; empty: beside the program (game/content_folder.h)
  int quality = -1;             // graphics quality 0 to 2 for this run, over the stored setting; -1: the stored one
  bool benchScene = false;      // the measuring scene instead of the game
  bool benchClear = false;      // ... with nothing in it: the frame of clearing alone, to compare with
  bool showcase = false;        // the generated art instead of the game
  bool noAdFill = false;        // the ad service fills nothing, to try the paths without ads
  bool autoplay = false;        // the autopilot plays instead of the device's input
  bool autoplayBlind = false;   // ... without steering
  std::string show;             // a screen opened over the main menu after start-up (see ShowScreens)
  bool help = false;
};

struct ParsedCommandLine {
  CommandLine options;
  std::string error;  // empty when the arguments were good
  bool ok() const { return error.empty(); }
};

// Options take their value as the next argument or after '=' ("--seed 7",
// "--seed=7"); a later repeat of an option wins.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args);
// The text --help prints.
std::string HelpText();

}  // namespace halvick::app
