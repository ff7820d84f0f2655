// Which description a level number plays.
//
// Start-up (saved level n): description n; when missing, n - 1. When that is
// missing too (a saved level two or more past the last description), the last
// description present: found by a galloping search from 1, since descriptions
// are numbered without gaps. With no description 1 there is nothing to play.
//
// Next level (current n): description n + 1; when missing, n stays and
// description n is loaded again, so the last level repeats for ever.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/level/level_config.h"

namespace Tobrenn::Halvick {

// Loads the description of a level number; nullptr when missing or rejected.
using LevelLoader = std::function<std::shared_ptr<const LevelConfig>(int level)>;

struct LevelChoice {
  int level = 1;
  std::shared_ptr<const LevelConfig> config;  // nullptr: no description at all
};

// The path of a level: the placeholder "{0}" of `format` becomes the number in
// plain decimal digits ("Level/Level_{0}", 7 -> "Level/Level_7").
std::string LevelResourcePath(std::string_view format, int level);

LevelChoice ChooseStartLevel(int savedLevel, const LevelLoader& load);
// `loaded` is description `currentLevel`, kept when its reload fails.
LevelChoice ChooseNextLevel(int currentLevel, std::shared_ptr<const LevelConfig> loaded, const LevelLoader& load);

// The highest level below `limit` whose description loads, assuming no gaps;
// 0 with a null config when description 1 is missing.
LevelChoice FindLastLevel(int limit, const LevelLoader& load);

}  // namespace Tobrenn::Halvick
