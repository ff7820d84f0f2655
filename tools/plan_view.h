// A level seen from above, for designers: the road (its meshes, the bonus steps
// in their colours), walls column by column with their masks, single blocks,
// cubes and piles, coins, power-ups, zones, and the line the autopilot rode.
// +Z (forward at the start) is up in the picture, +X to the right.
//
// Colours: an open wall column is green; a solid one red, darker the taller it
// is; one with a gap in height (it strikes some rows and lets others through)
// purple. Blocks dark red; cubes yellow, piles orange to brown by height;
// coins gold; the magnet magenta, the speed-up cyan; water blue, holes black,
// hills brown, slopes tan; the autopilot's line red, ending in a white dot
// where the level was won, a black one where it was lost.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/image/image.h"

class GameController;

namespace tools {

struct PlanShape {
  std::vector<glm::vec2> outline;  // world x, z; a polygon
  glm::vec4 colour{1.0f};
  float height = 0.0f;  // drawn low to high
};

struct LevelPlan {
  int level = 0;
  std::vector<PlanShape> shapes;
  std::vector<glm::vec2> line;  // the autopilot's positions, world x, z
  bool won = false;
  glm::vec2 low{0.0f};   // bounds of the road, world x, z
  glm::vec2 high{0.0f};
};

// The pieces of the level built in `game` now (before play: nothing picked up yet).
LevelPlan CapturePlan(GameController& game, int level);

// The plan fitted into at most `maxSize` pixels, at most `maxPixelsPerUnit`.
engine::Image DrawPlan(const LevelPlan& plan, glm::ivec2 maxSize, float maxPixelsPerUnit);

// Plans side by side, `columns` to a row, each in a tile of `tile` pixels.
engine::Image DrawContactSheet(const std::vector<LevelPlan>& plans, int columns, glm::ivec2 tile);

}  // namespace tools
