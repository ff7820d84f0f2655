// The autopilot's steering choice on hand-made roads, and the path track it
// measures the road with.
#include "game/autopilot/steering_planner.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/autopilot/path_track.h"

namespace {

using autopilot::FeatureKind;
using autopilot::PathPoint;
using autopilot::PathTrack;
using autopilot::PlayerState;
using autopilot::RoadFeature;
using autopilot::SteeringPlanner;

RoadFeature Piece(FeatureKind kind, float along, float lateral, float width = 1.0f, float length = 1.0f,
                  float height = 1.0f) {
  RoadFeature f;
  f.kind = kind;
  f.alongMin = along - length / 2;
  f.alongMax = along + length / 2;
  f.lateralMin = lateral - width / 2;
  f.lateralMax = lateral + width / 2;
  f.height = height;
  return f;
}

// A five-column wall across the road, centred on the path, columns from the left.
RoadFeature Wall(float along, std::vector<uint32_t> masks) {
  RoadFeature f = Piece(FeatureKind::Wall, along, 0.0f, 5.2f, 1.0f, 3.0f);
  f.columns = static_cast<int>(masks.size());
  f.masks = std::move(masks);
  return f;
}

PlayerState Player(int cubes, float lateral = 0.0f) {
  PlayerState p;
  p.cubes = cubes;
  p.lateral = lateral;
  return p;
}

TEST(SteeringPlanner, WallColumnFollowsTheWallHandlingsRounding) {
  RoadFeature wall = Wall(10, {1, 2, 4, 8, 16});
  struct Case {
    float x;
    int column;
  };
  for (const Case& c : {Case{2.0f, 4}, Case{0.5f, 2}, Case{1.5f, 4}, Case{-3.0f, 0}, Case{-0.5f, 2}, Case{-1.0f, 1}}) {
    EXPECT_EQ(autopilot::WallColumn(wall, c.x), c.column) << c.x;
  }
  wall.columnSlope = -1.0f;  // a wall turned about: its left end is on the track's right
  EXPECT_EQ(autopilot::WallColumn(wall, 2.0f), 0);
}

TEST(SteeringPlanner, SteersToTheOpenColumnOfAWall) {
  // Three cubes: every column reaches the top cube but the rightmost one, which takes none.
  SteeringPlanner planner;
  std::vector<RoadFeature> road = {Wall(20, {7, 7, 7, 7, 0})};
  const float target = planner.Choose(Player(3), road);
  EXPECT_EQ(autopilot::WallColumn(road[0], target), 4);
  EXPECT_FALSE(planner.lastOutcome().crashes);
  EXPECT_EQ(planner.lastOutcome().cubes, 3);
}

TEST(SteeringPlanner, PrefersTheColumnThatCostsFewestCubes) {
  SteeringPlanner planner;
  // Column 0 strikes cubes 0 to 2, column 2 only cube 0; both pass with six cubes.
  std::vector<RoadFeature> road = {Wall(20, {7, 0x3f, 1, 0x3f, 0x3f})};
  const float target = planner.Choose(Player(6, -2.0f), road);
  EXPECT_EQ(autopilot::WallColumn(road[0], target), 2);
  EXPECT_EQ(planner.lastOutcome().cubes, 5);
}

TEST(SteeringPlanner, GathersCubesItNeedsForAWallAhead) {
  // A 2-high full wall needs a third cube: the pile of two lies on the left.
  SteeringPlanner planner;
  std::vector<RoadFeature> road = {Piece(FeatureKind::Cube, 8, -1.5f, 1.0f, 1.0f, 2.0f), Wall(24, {3, 3, 3, 3, 3})};
  const float target = planner.Choose(Player(1), road);
  EXPECT_LT(target, -0.5f);
  EXPECT_FALSE(planner.lastOutcome().crashes);
  EXPECT_EQ(planner.lastOutcome().cubes, 1);
}

TEST(SteeringPlanner, AvoidsWhatWouldEndTheLevel) {
  struct Case {
    const char* name;
    RoadFeature piece;
    int cubes;
  };
  const Case cases[] = {
      {"block as tall as the stack", Piece(FeatureKind::Block, 10, 0.0f, 1.0f, 1.0f, 2.0f), 2},
      {"hill below five cubes", Piece(FeatureKind::Hill, 10, 0.0f, 3.0f, 10.0f, 4.0f), 4},
      {"water longer than the stack lasts", Piece(FeatureKind::Water, 10, 0.0f, 3.0f, 6.0f, 0.1f), 3},
  };
  for (const Case& c : cases) {
    SteeringPlanner planner;
    const float target = planner.Choose(Player(c.cubes), {c.piece});
    EXPECT_FALSE(planner.lastOutcome().crashes) << c.name;
    const bool clear = target - 0.45f >= c.piece.lateralMax || target + 0.45f <= c.piece.lateralMin;
    EXPECT_TRUE(clear) << c.name << ": heads for " << target;
  }
}

TEST(SteeringPlanner, StaysPutWhenNothingIsAhead) {
  SteeringPlanner planner;
  EXPECT_FLOAT_EQ(planner.Choose(Player(3, 0.75f), {}), 0.75f);
  // Out of reach sideways at a hand's speed: a cube 1.5 ahead and 2 to the side is let go.
  std::vector<RoadFeature> road = {Piece(FeatureKind::Cube, 1.5f, -2.0f)};
  planner.Choose(Player(3, 2.0f), road);
  EXPECT_EQ(planner.lastOutcome().cubes, 3);
}

TEST(PathTrack, MeasuresStraightRunsAndQuarterTurns) {
  // 20 straight, a left turn about a centre 5 to the left, then 10 along -X.
  std::vector<PathPoint> points(4);
  points[0].position = {0, 0, 0};
  points[1].position = {0, 0, 20};
  points[1].turnCentre = glm::vec3(-5, 0, 20);
  points[2].position = {-5, 0, 25};
  points[3].position = {-15, 0, 25};
  PathTrack track(points);
  const float arc = 5.0f * 1.5707963f;
  EXPECT_NEAR(track.length(), 20.0f + arc + 10.0f, 0.05f);

  auto at = track.Project({1.5f, 0.0f, 10.0f});
  EXPECT_NEAR(at.along, 10.0f, 1e-3f);
  EXPECT_NEAR(at.lateral, 1.5f, 1e-3f);  // right of the road going +Z is +X
  at = track.Project({-10.0f, 0.0f, 26.0f});
  EXPECT_NEAR(at.along, 20.0f + arc + 5.0f, 0.05f);
  EXPECT_NEAR(at.lateral, 1.0f, 0.05f);  // going -X, the right is +Z
  EXPECT_LT(glm::distance(track.PointAt(20.0f + arc + 5.0f, 1.0f), glm::vec3(-10, 0, 26)), 0.05f);
  EXPECT_LT(glm::distance(track.ForwardAt(30.0f), glm::vec3(-1, 0, 0)), 1e-3f);
}

}  // namespace
