// The stored form of the player's progress: the one record of the save file.
// Item selections and ownership are kept as catalogue codes, matched against
// the shop catalogue when the game starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tobrenn::Halvick {

// Field order is the order of the saved text. Codes and code lists may be
// absent (written as null): a default-made record is the all-zero record used
// when there is no save.
struct PlayerDataWraper {
  int32_t coin = 0;                                       // balance in plain form
  int32_t currentLevel = 0;                               // level to play
  int32_t maxLevel = 0;                                   // highest level reached
  std::optional<std::string> currentCharacter;            // code of the selected character
  std::optional<std::string> currentCube;                 // code of the selected cube skin
  std::optional<std::vector<std::string>> characterUnlocked;  // owned character codes, catalogue order
  std::optional<std::vector<std::string>> cubeUnlocked;       // owned cube codes, catalogue order
  int32_t lastGiftBoxIndex = 0;                           // level of the last opened gift box, 0 when never

  friend bool operator==(const PlayerDataWraper&, const PlayerDataWraper&) = default;
};

}  // namespace Tobrenn::Halvick
