// A wall of cubes: per column from its left end, the mask of stack heights it
// strikes and a count that shapes the settle timing.
//
// Stand-in until the level world lands.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

class Obstacle : public engine::Component {
 public:
  std::vector<uint32_t> holePosition;
  std::vector<int32_t> cubeNumber;

  uint32_t GetHolePosition(int32_t colIndex) const { return holePosition[static_cast<size_t>(colIndex)]; }
  int32_t GetCubeNunber(int32_t colIndex) const { return cubeNumber[static_cast<size_t>(colIndex)]; }
};
