// The player's progress in memory: coin balance (always protected), levels,
// the owned and selected characters and cube skins by catalogue index, and the
// level of the last opened gift box. Owned by DatabaseLoader for the whole run;
// every other part reads and changes it there.
#pragma once

#include <cstdint>
#include <vector>

#include "game/data/item_info.h"
#include "game/foundation/safe_int.h"

namespace Tobrenn::Halvick {

class PlayerData {
 public:
  // A coin below 1 becomes 0; levels below 2 become 1.
  PlayerData(int32_t coin, int32_t level, int32_t maxLevel, std::vector<ItemInfo> characters,
             int32_t currentCharacter, std::vector<ItemInfo> cubes, int32_t currentCube, int32_t lastGiftIndex);

  // Plain balance.
  int32_t Coin() const { return _coin.GetValue(); }
  // Adds the amount; the balance stays between 0 and the 32-bit maximum
  // rather than wrapping (a win on a balance near the top would otherwise
  // turn it hugely negative).
  void IncrementCoin(const SafeInt& value);
  // Subtracts only when the balance covers the amount; bounded the same way.
  void ReduceCoin(const SafeInt& value);

  int32_t CurrentLevel() const { return _currentLevel; }
  void SetCurrentLevel(int32_t level) { _currentLevel = level; }
  int32_t MaxLevel() const { return _maxLevel; }
  // Only ever raised.
  void SetMaxLevel(int32_t level) { _maxLevel = level > _maxLevel ? level : _maxLevel; }

  // Selected indices into CharacterItems() and CubeItems().
  int32_t CurrentCharacter() const { return _currentCharacter; }
  void SetCurrentCharacter(int32_t index) { _currentCharacter = index; }
  int32_t CurrentCube() const { return _currentCube; }
  void SetCurrentCube(int32_t index) { _currentCube = index; }

  // One entry per catalogue item, in catalogue order.
  std::vector<ItemInfo>& CharacterItems() { return _characterList; }
  const std::vector<ItemInfo>& CharacterItems() const { return _characterList; }
  std::vector<ItemInfo>& CubeItems() { return _cubeList; }
  const std::vector<ItemInfo>& CubeItems() const { return _cubeList; }
  int32_t CharacterCount() const { return static_cast<int32_t>(_characterList.size()); }
  int32_t CubeCount() const { return static_cast<int32_t>(_cubeList.size()); }

  int32_t LastGiftBoxIndex() const { return _lastGiftBoxIndex; }
  void SetLastGiftBoxIndex(int32_t level) { _lastGiftBoxIndex = level; }

 private:
  SafeInt _coin;
  int32_t _currentLevel;
  int32_t _maxLevel;
  int32_t _currentCharacter;
  int32_t _currentCube;
  int32_t _lastGiftBoxIndex;
  std::vector<ItemInfo> _characterList;
  std::vector<ItemInfo> _cubeList;
};

}  // namespace Tobrenn::Halvick
