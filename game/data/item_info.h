// One catalogue item as the player has it: whether it is owned, its code and
// the art it is shown with. Held by value in PlayerData's two lists; the shop
// unlocks an item by changing the list element in place.
//
// Art is named by resource path ("Material/Cube_2"); an empty path means none
// (characters have no material).
#pragma once

#include <string>

#include "engine/core/color.h"

class ItemInfo {
 public:
  ItemInfo(std::string code, std::string sprite, std::string prefab, std::string material, engine::Color color,
           bool unlocked);

  bool Unlocked() const { return _unlocked; }
  const std::string& Code() const { return _code; }
  const std::string& Sprite() const { return _sprite; }   // shop icon
  const std::string& Prefab() const { return _prefab; }   // character or cube model template
  const std::string& Material() const { return _mat; }    // cube skin material
  engine::Color Color() const { return _color; }          // skid-mark colour; white for characters
  void SetUnlocked() { _unlocked = true; }

 private:
  bool _unlocked;
  std::string _code;
  std::string _sprite;
  std::string _prefab;
  std::string _mat;
  engine::Color _color;
};
