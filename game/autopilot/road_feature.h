// What the autopilot knows of one trigger volume on the road: its kind (from
// its tag), its footprint in track coordinates, and what it does to the stack.
#pragma once

#include <cstdint>
#include <vector>

namespace autopilot {

enum class FeatureKind {
  Cube,     // "Cube": a loose cube or a pile, one cube per unit of height
  Coin,     // "Coin"
  Magnet,   // "Item"
  SpeedUp,  // "SpeedUp"
  Wall,     // "Obstacle": strikes the cubes its column's mask names; crash at the top cube
  Block,    // "ObstacleSingle": strikes the bottom cubes up to its height; crash when as tall as the stack
  Hill,     // "Hill": costs four cubes; crash below five
  Water,    // "Destroy": a cube at once and one every 0.1 s inside
  Hole,     // "DestroyHole": likewise every 0.15 s
  Step,     // "Destination": a bonus step
};

struct RoadFeature {
  FeatureKind kind = FeatureKind::Coin;
  // Footprint: along the track and to its right, world units.
  float alongMin = 0.0f;
  float alongMax = 0.0f;
  float lateralMin = 0.0f;
  float lateralMax = 0.0f;
  float height = 0.0f;  // of the volume's bounding box
  bool active = true;   // picked-up pieces are deactivated
  // Walls: the column a player at track lateral x meets is
  // clamp(round(columnOffset + columnSlope * x) + columns / 2, 0, columns - 1).
  std::vector<uint32_t> masks;
  float columnOffset = 0.0f;
  float columnSlope = 1.0f;
  int columns = 0;
};

// The wall's column for a player at track lateral `x` (exact halves to even).
int WallColumn(const RoadFeature& wall, float x);
// The number of cubes the feature's kind picks up for its height (piles: one per unit).
int PileCubes(float height);

}  // namespace autopilot
