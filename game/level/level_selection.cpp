/*
 * Builds level paths and picks the level to play by probing a caller's load function, where null
 * means no description. Each successful probe's config is kept and returned, so the chosen level
 * is not loaded twice.
 */
#include "game/level/level_selection.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace Tobrenn::Halvick {

std::string LevelResourcePath(std::string_view format, int level) {
  std::string path(format);
  constexpr std::string_view kPlaceholder = "{0}";
  if (size_t at = path.find(kPlaceholder); at != std::string::npos) {
    path.replace(at, kPlaceholder.size(), std::to_string(level));
  }
  return path;
}

LevelChoice FindLastLevel(int limit, const LevelLoader& load) {
  if (limit <= 1) return {0, nullptr};
  LevelChoice best{1, load(1)};
  if (!best.config) return {0, nullptr};
  // Gallop: double while descriptions are found, then halve the gap between
  // the last found (lo) and the first missing or out of range (hi).
  int lo = 1;
  int hi = 2;
  while (hi < limit) {
    auto config = load(hi);
    if (!config) break;
    lo = hi;
    best = {hi, std::move(config)};
    // Capping at INT_MAX keeps the doubling from overflowing.
    hi = hi > INT_MAX / 2 ? INT_MAX : hi * 2;
  }
  hi = std::min(hi, limit);
  // With limit 20 and 11 levels, 8 loads and 16 does not; then 12 fails, 10 and 11 load, and 11 is
  // returned.
  while (hi - lo > 1) {
    int mid = lo + (hi - lo) / 2;
    if (auto config = load(mid)) {
      lo = mid;
      best = {mid, std::move(config)};
    } else {
      hi = mid;
    }
  }
  return best;
}

LevelChoice ChooseStartLevel(int savedLevel, const LevelLoader& load) {
  const int n = std::max(savedLevel, 1);
  if (auto config = load(n)) return {n, std::move(config)};
  if (n > 1) {
    if (auto config = load(n - 1)) return {n - 1, std::move(config)};
  }
  // Levels n and n - 1 have already failed, so the search stays below n - 1; for n of 1 or 2 it
  // returns at once without loading.
  LevelChoice last = FindLastLevel(n - 1, load);
  if (!last.config) return {1, nullptr};
  return last;
}

LevelChoice ChooseNextLevel(int currentLevel, std::shared_ptr<const LevelConfig> loaded, const LevelLoader& load) {
  if (currentLevel < INT_MAX) {
    if (auto config = load(currentLevel + 1)) return {currentLevel + 1, std::move(config)};
  }
  if (auto again = load(currentLevel)) return {currentLevel, std::move(again)};
  return {currentLevel, std::move(loaded)};
}

}  // namespace Tobrenn::Halvick
