/*
 * Takes the strings by value and moves them into the members, so temporaries passed in are not
 * copied.
 */
#include "game/data/item_info.h"

#include <utility>

ItemInfo::ItemInfo(std::string code, std::string sprite, std::string prefab, std::string material,
                   engine::Color color, bool unlocked)
    : _unlocked(unlocked),
      _code(std::move(code)),
      _sprite(std::move(sprite)),
      _prefab(std::move(prefab)),
      _mat(std::move(material)),
      _color(color) {}
