#include "game/data/player_data.h"

#include <utility>

namespace Tobrenn::Halvick {

PlayerData::PlayerData(int32_t coin, int32_t level, int32_t maxLevel, std::vector<ItemInfo> characters,
                       int32_t currentCharacter, std::vector<ItemInfo> cubes, int32_t currentCube,
                       int32_t lastGiftIndex)
    : _coin(coin < 1 ? 0 : coin),
      _currentLevel(level < 2 ? 1 : level),
      _maxLevel(maxLevel < 2 ? 1 : maxLevel),
      _currentCharacter(currentCharacter),
      _currentCube(currentCube),
      _lastGiftBoxIndex(lastGiftIndex),
      _characterList(std::move(characters)),
      _cubeList(std::move(cubes)) {}

}  // namespace Tobrenn::Halvick
