/*
 * Looks up a wall's per-column values through one bounds-checked helper.
 */
#include "game/level/obstacle.h"

#include <cstddef>

namespace {

template <class T>
T At(const std::vector<T>& values, int32_t index) {
  // The negative test comes first, because the cast would turn -1 into a huge index.
  if (index < 0 || static_cast<size_t>(index) >= values.size()) return T{};
  return values[static_cast<size_t>(index)];
}

}  // namespace

uint32_t Obstacle::GetHolePosition(int32_t colIndex) const { return At(holePosition, colIndex); }

int32_t Obstacle::GetCubeNunber(int32_t colIndex) const { return At(cubeNumber, colIndex); }
