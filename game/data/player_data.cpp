/*
 * Bounds the coins and levels on construction and sends both coin changes through one clamped sum.
 * Selected indices and the gift level are stored as given.
 */
#include "game/data/player_data.h"

#include <algorithm>
#include <limits>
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

namespace {

// The balance that `coin` + `delta` gives, kept within 0 and the 32-bit maximum.
SafeInt BoundedBalance(const SafeInt& coin, int64_t delta) {
  // Summed in 64 bits so the addition cannot overflow: 2147483647 + 10 gives 2147483657, which is
  // clamped back to 2147483647.
  int64_t sum = static_cast<int64_t>(coin.GetValue()) + delta;
  return SafeInt(static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max())));
}

}  // namespace

void PlayerData::IncrementCoin(const SafeInt& value) { _coin = BoundedBalance(_coin, value.GetValue()); }

void PlayerData::ReduceCoin(const SafeInt& value) {
  // A balance of 50 and a cost of 80 leaves 50, and the caller is not told. The value is widened
  // before negation because the lowest 32-bit number has no positive counterpart.
  if (_coin >= value) _coin = BoundedBalance(_coin, -static_cast<int64_t>(value.GetValue()));
}

}  // namespace Tobrenn::Halvick
