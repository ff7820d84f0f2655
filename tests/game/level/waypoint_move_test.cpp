// The path follower: straight steps, quarter turns, progress and the end of
// the path, at the fixture's fixed step of 1/16 s (15 units/s = 0.9375 a frame,
// a turn 12.8235 degrees a frame).
#include "game/level/waypoint_move.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include <glm/trigonometric.hpp>

#include "game/level/circle_move.h"
#include "game/level/rotator.h"
#include "game/ui/ui_controller.h"
#include "tests/support/allocation_counter.h"
#include "tests/game/level/level_world_fixture.h"

namespace Tobrenn {

// Reads and sets what a turn in progress keeps to itself.
struct WaypointMoveProbe {
  static float& TurnedAngle(WaypointMove& w) { return w._mTotalTurnedAngle; }
  static float TotalTime(const WaypointMove& w) { return w._mTotalTime; }
  static int TargetIndex(const WaypointMove& w) { return w._mTargetIndex; }
};

}  // namespace Tobrenn

namespace {

using halvick::test::LevelJson;
using halvick::test::Near;
using halvick::test::StraightRoad;
using Tobrenn::WaypointMove;
using Tobrenn::WaypointMoveProbe;

class WaypointMoveTest : public halvick::test::LevelWorldTest {
 protected:
  void SetUp() override {
    LevelWorldTest::SetUp();
    Build(1, LevelJson(StraightRoad()));
    path_ = engine::GameObject::Create("Test Path")->transform();
  }

  // A waypoint of a hand-made path; with `pivotX` it starts a turn about a
  // centre at that local x.
  engine::Ref<engine::Transform> Point(glm::vec3 position, std::optional<float> pivotX = std::nullopt) {
    auto* point = engine::GameObject::Create("Point", path_);
    point->transform()->SetPosition(position);
    if (pivotX) engine::GameObject::Create("Pivot", point->transform())->transform()->SetLocalPosition({*pivotX, 0, 0});
    return point->transform();
  }

  // A follower at the origin on `points`, counting its finish calls.
  WaypointMove* Follow(std::vector<engine::Ref<engine::Transform>> points) {
    follower_ = engine::GameObject::Create("Carrier")->AddComponent<WaypointMove>();
    follower_->Waypoints(std::move(points));
    follower_->OnFinish().AddListener([this] { ++finishes_; });
    return follower_;
  }

  // The first touch: play starts and the follower sets off.
  void Go() {
    controller_->StartGame();
    follower_->StartMove();
  }

  // Steps until the follower heads for waypoint `index` (at most `limit` frames); the frames taken.
  int StepUntilTarget(int index, int limit = 1000) {
    int frames = 0;
    while (WaypointMoveProbe::TargetIndex(*follower_) < index && frames < limit) {
      Step();
      ++frames;
    }
    return frames;
  }

  glm::vec3 Position() const { return follower_->transform()->position(); }
  float Progress() const { return UIController::Instance()->CompletePercentValue(); }

  // A left turn about (-5, 0, 5) from the turn waypoint at (0, 0, 5): it ends
  // at (-5, 0, 10) facing -X, where the waypoint after the turn, at (-15, 0, 10),
  // counts as reached; straight steps then lead to (-25, 0, 10).
  void FollowLeftTurn() {
    Follow({Point({0, 0, 0}), Point({0, 0, 5}, -5.0f), Point({-15, 0, 10}), Point({-25, 0, 10})});
  }

  engine::Transform* path_ = nullptr;
  int finishes_ = 0;
};

TEST_F(WaypointMoveTest, BuiltStraightPathRunsToBonusAndFinishesOnce) {
  PlaceFollower();  // "1" at z 10, "Destination" at 47.5, "Bonus" at 167.5
  follower_->OnFinish().AddListener([this] { ++finishes_; });
  Step();           // the follower's set-up
  Go();
  Step();
  // Progress: elapsed time over the time from "1" to "Destination", 37.5 / 15 = 2.5 s.
  EXPECT_NEAR(Progress(), 0.0625f / 2.5f, 1e-5);
  EXPECT_TRUE(Near(Position(), {0, 0, 0.9375f}));
  Step(15);
  EXPECT_NEAR(Progress(), 1.0f / 2.5f, 1e-5);
  EXPECT_TRUE(Near(Position(), {0, 0, 15}));

  int frames = 16;
  while (follower_->isMoving && frames < 400) {
    Step();
    ++frames;
  }
  EXPECT_FALSE(follower_->isMoving);
  EXPECT_EQ(finishes_, 1);
  EXPECT_TRUE(Near(Position(), {0, 0, 167.5f}));
  EXPECT_TRUE(Near(follower_->transform()->forward(), {0, 0, 1}));  // straight steps never turn
  EXPECT_GT(Progress(), 1.0f);  // the bonus stretch runs past "Destination"
  Step(10);
  EXPECT_EQ(finishes_, 1);
}

TEST_F(WaypointMoveTest, TargetExactlyOneStepAwayIsReachedOnTheNextFrame) {
  Follow({Point({0, 0, 0}), Point({0, 0, 0.9375f}), Point({0, 0, 5})});
  Step();
  Go();
  Step();
  EXPECT_EQ(Position(), glm::vec3(0, 0, 0.9375f));  // on the target ...
  EXPECT_FALSE(follower_->isTargeted);               // ... but not reached yet
  Step();
  EXPECT_TRUE(follower_->isTargeted);
  EXPECT_EQ(Position(), glm::vec3(0, 0, 0.9375f));
  Step();
  EXPECT_FALSE(follower_->isTargeted);
  EXPECT_TRUE(Near(Position(), {0, 0, 1.875f}));
}

TEST_F(WaypointMoveTest, TurnStepIsClippedAtNinetyDegrees) {
  FollowLeftTurn();
  Step();
  Go();
  StepUntilTarget(2);  // at the turn waypoint, centre taken
  ASSERT_TRUE(Near(Position(), {0, 0, 5}));
  WaypointMoveProbe::TurnedAngle(*follower_) = 80.0f;
  engine().Frame(0.1f);  // 20.5 degrees would pass 90: exactly 10 are turned
  const float a = glm::radians(10.0f);
  EXPECT_TRUE(Near(Position(), {-5.0f + 5.0f * std::cos(a), 0, 5.0f + 5.0f * std::sin(a)}));
  EXPECT_TRUE(follower_->isTargeted);
  EXPECT_EQ(WaypointMoveProbe::TargetIndex(*follower_), 3);
}

TEST_F(WaypointMoveTest, FullTurnEndsAtExactlyNinetyDegreesFacingTheNextWaypoint) {
  FollowLeftTurn();
  Step();
  Go();
  StepUntilTarget(3);
  EXPECT_TRUE(Near(Position(), {-5, 0, 10}));
  EXPECT_TRUE(Near(follower_->transform()->forward(), {-1, 0, 0}));
  Step();  // straight on toward the last waypoint
  EXPECT_TRUE(Near(Position(), {-5.9375f, 0, 10}));
}

TEST_F(WaypointMoveTest, TurnEndingOnTheNextWaypointKeepsItsFacing) {
  // The turn ends exactly on the waypoint after it: only rounding separates them.
  Follow({Point({0, 0, 0}), Point({0, 0, 5}, -5.0f), Point({-5, 0, 10}), Point({-25, 0, 10})});
  Step();
  Go();
  StepUntilTarget(3);
  EXPECT_TRUE(Near(follower_->transform()->forward(), {-1, 0, 0}));
}

TEST_F(WaypointMoveTest, SpeedUpShortensStraightsButNotTurns) {
  struct Run {
    int straightFrames;
    int turnFrames;
    float totalTime;
  };
  auto run = [&](float speed) {
    FollowLeftTurn();
    Step();
    Go();
    follower_->moveSpeed = speed;  // a speed-up after the start
    Run r{StepUntilTarget(2), StepUntilTarget(3), WaypointMoveProbe::TotalTime(*follower_)};
    follower_->transform()->gameObject()->SetActive(false);
    return r;
  };
  const Run normal = run(15.0f);
  const Run fast = run(20.0f);
  EXPECT_LT(fast.straightFrames, normal.straightFrames);
  EXPECT_EQ(fast.turnFrames, normal.turnFrames);
  EXPECT_EQ(normal.turnFrames, 8);  // 90 / 12.8235 = 7.02: seven full steps and a clipped one
  // Measured at StartMove with the speed then, up to the last but one waypoint.
  EXPECT_FLOAT_EQ(fast.totalTime, (5.0f + std::sqrt(250.0f)) / 15.0f);
  EXPECT_FLOAT_EQ(normal.totalTime, fast.totalTime);
}

TEST_F(WaypointMoveTest, PivotUnderTheFirstWaypointIsIgnored) {
  Follow({Point({0, 0, 0}, -5.0f), Point({0, 0, 3}), Point({0, 0, 6})});
  Step();
  Go();
  StepUntilTarget(2);
  EXPECT_EQ(Position(), glm::vec3(0, 0, 3));
  EXPECT_TRUE(Near(follower_->transform()->forward(), {0, 0, 1}));
}

TEST_F(WaypointMoveTest, LevelLostInATurnThenRetriedTurnsAFullNinetyDegrees) {
  FollowLeftTurn();
  Step();
  Go();
  StepUntilTarget(2);
  Step(3);  // part of the way round
  controller_->state = GameState::Finish;
  const glm::vec3 stopped = Position();
  Step(5);
  EXPECT_EQ(Position(), stopped);  // stands still outside play

  follower_->Reset();
  EXPECT_EQ(Position(), glm::vec3(0.0f));
  EXPECT_TRUE(Near(follower_->transform()->forward(), {0, 0, 1}));
  Go();
  StepUntilTarget(3);
  EXPECT_TRUE(Near(Position(), {-5, 0, 10}));
  EXPECT_TRUE(Near(follower_->transform()->forward(), {-1, 0, 0}));
}

TEST_F(WaypointMoveTest, BuiltQuarterTurnIsFollowedAlongTheRoad) {
  // A left turn at entry 2: the follower runs to (0, 0, 20), turns about
  // (-5, 0, 20) and leaves it at (-5, 0, 25) facing -X, toward "3".
  levels_.WriteLevel(2, LevelJson({{{0, 0, 0}, 0, "Road/Straight10"},
                                   {{0, 0, 10}, 0, "Road/Straight10"},
                                   {{0, 0, 20}, 0, "Road/Turn"},
                                   {{-5, 0, 25}, -90, "Road/Straight10"},
                                   {{-15, 0, 25}, -90, ""}}));
  controller_->PlayNextLevel();
  Step();
  PlaceFollower();
  Step();
  Go();
  StepUntilTarget(3);  // "1", "2", then round the turn
  EXPECT_TRUE(Near(Position(), {-5, 0, 25}));
  EXPECT_TRUE(Near(follower_->transform()->forward(), {-1, 0, 0}));
}

TEST_F(WaypointMoveTest, PlayFramesOnABuiltLevelAllocateNothing) {
  levels_.WriteLevel(2, LevelJson(StraightRoad(), R"(, "cubes": [{"position": [0, 0, 12]}],
      "coins": [{"position": [1, 1, 14]}, {"position": [-1, 1, 16]}])"));
  controller_->PlayNextLevel();
  Step();
  PlaceFollower();
  engine::GameObject::Create("Windmill")->AddComponent<Rotator>();
  engine::GameObject::Create("Boat")->AddComponent<CircleMove>();
  Step();
  Go();
  Step(4);  // first frames of play settle the engine's lists
  testing_support::AllocationWatch watch;
  Step(60);
  EXPECT_EQ(watch.Count(), 0u);
  EXPECT_TRUE(follower_->isMoving);
}

}  // namespace
