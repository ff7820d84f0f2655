// The game started headless for a tool, as the game starts: from the loading
// scene, with the fixed step, a seed, a scripted finger, and save data and
// preferences in a fresh temporary folder that is removed afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"

class GameController;

namespace tools {

// Number of levels Level_1 .. Level_n present without gaps under `content`.
int ShippedLevels(const std::filesystem::path& content);
// The content folder as the game finds it (`content` empty: its own), and
// the last level to play there (`last` 0: the last shipped).
// False, with the reason on stderr after the tool's name, when there are none.
bool ChooseLevels(const char* tool, std::filesystem::path& content, int& last);

class HeadlessGame {
 public:
  struct Options {
    std::filesystem::path content;
    uint64_t seed = 1;
    int firstLevel = 1;
    bool verbose = false;        // the log on the console
    std::string name = "tool";   // of the tool, for messages and the application name
  };

  HeadlessGame() = default;
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Starts the game and waits until the play scene has built the first level.
  // False, with the reason on stderr, when it does not come up.
  bool Start(const Options& options);

  engine::Engine& engine() { return *engine_; }
  engine::ScriptedInput& finger() { return finger_; }
  // The game controller, found again if the play scene was replaced.
  GameController* game();
  double fixedDelta() const { return engine_->options().fixedDelta; }
  // Between levels, straight on: closes a gift panel unopened and a full-screen
  // ad, and runs the frame that takes them away (a panel would take the next
  // level's first touch).
  void CloseOverlays();

 private:
  std::filesystem::path scratch_;
  std::unique_ptr<engine::Engine> engine_;
  engine::ScriptedInput finger_;
  bool started_ = false;
};

}  // namespace tools
