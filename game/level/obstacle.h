// The per-column data of a wall of cubes, read by the player's wall handling.
//
// Columns are one world unit wide and counted across the wall's width from its
// left end (world -X for an unrotated wall).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

class Obstacle : public engine::Component {
 public:
  // Per column, a mask over stack heights: bit 0 the lowest cube; set bits are
  // the cubes the wall strips.
  std::vector<uint32_t> holePosition;
  // Per column, a count read by the wall handling; 0 to MAX_CUBE_NUMBER.
  std::vector<int32_t> cubeNumber;

  // Most columns of one wall, and the largest count of one column (refused
  // beyond when read; stacks are far lower).
  static constexpr size_t MAX_COLUMNS = 64;
  static constexpr int32_t MAX_CUBE_NUMBER = 1000;

  // The caller keeps colIndex within the arrays; outside them both read 0.
  uint32_t GetHolePosition(int32_t colIndex) const;
  int32_t GetCubeNunber(int32_t colIndex) const;
};
