// The level scene builder: the path of waypoints, the destination segment,
// the placed pieces and the hand-over, built from small in-test levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/foundation/placeholder_calls.h"
#include "game/level/obstacle.h"
#include "game/ui/ui_controller.h"
#include "game/services/dialog_manager.h"
#include "game/services/ui_star_rate_dialog.h"
#include "tests/game/services/bare_popups.h"
#include "tests/game/level/level_world_fixture.h"

namespace {

using halvick::test::LevelJson;
using halvick::test::Near;
using halvick::test::RoadEntry;
using halvick::test::StraightRoad;
using LevelSceneBuilder = halvick::test::LevelWorldTest;

// A left turn (or a right one, reversed) as entry `at` of a road running
// along +Z, with one straight piece after it and the destination mark.
std::vector<RoadEntry> RoadWithTurnAt(int at, bool reverse) {
  // For at = 4 without reverse: straights at z = 0 to 30, the turn at (0, 0, 40), the straight
  // after it at (-5, 0, 45) with yaw -90, and the mark at (-15, 0, 45), seven entries in all.
  std::vector<RoadEntry> roads;
  for (int i = 0; i < at; ++i) roads.push_back({{0, 0, 10.0f * i}, 0, "Road/Straight10"});
  const float z = 10.0f * at;
  const float side = reverse ? 1.0f : -1.0f;  // the new direction along X
  roads.push_back({{0, 0, z}, 0, "Road/Turn", reverse});
  roads.push_back({{5 * side, 0, z + 5}, 90 * side, "Road/Straight10"});
  roads.push_back({{15 * side, 0, z + 5}, 90 * side, ""});
  return roads;
}

// Waypoints are named after the index of their road entry, then come Destination and Bonus. The
// cases show which entries get one: entry 1, a turn, and the entry right after a turn.
TEST_F(LevelSceneBuilder, PathNamesForEachRoadShape) {
  struct Case {
    const char* name;
    std::vector<RoadEntry> roads;
    std::string path;
  };
  std::vector<RoadEntry> turnFirst = {{{0, 0, 0}, 0, "Road/Turn"},
                                      {{-5, 0, 5}, -90, "Road/Straight10"},
                                      {{-15, 0, 5}, -90, "Road/Straight10"},
                                      {{-25, 0, 5}, -90, ""}};
  // Entries 2 and 3 are turns back to back. Entry 3 is a turn and also follows one, yet gets a
  // single waypoint; entry 5 gets none.
  std::vector<RoadEntry> twoTurns = {{{0, 0, 0}, 0, "Road/Straight10"},
                                     {{0, 0, 10}, 0, "Road/Straight10"},
                                     {{0, 0, 20}, 0, "Road/Turn"},
                                     {{-5, 0, 25}, -90, "Road/Turn"},
                                     {{-10, 0, 20}, 180, "Road/Straight10"},
                                     {{-10, 0, 10}, 180, "Road/Straight10"},
                                     {{-10, 0, 0}, 180, ""}};
  const Case cases[] = {
      {"straight", StraightRoad(), "1 Destination Bonus"},
      {"turn at 4", RoadWithTurnAt(4, false), "1 4 5 Destination Bonus"},
      {"turn first", turnFirst, "0 1 Destination Bonus"},
      {"two turns", twoTurns, "1 2 3 4 Destination Bonus"},
  };
  int level = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case builds the scene; the others move on with the same controller, so they also
    // check that the previous level's path does not leak into the new one.
    if (controller_ == nullptr) {
      Build(level, LevelJson(c.roads));
    } else {
      // The number is raised first, so the second case becomes level 2, and the file has to exist
      // before PlayNextLevel looks for it.
      levels_.WriteLevel(++level, LevelJson(c.roads));
      controller_->PlayNextLevel();
    }
    EXPECT_EQ(Names(Path()), c.path);
    EXPECT_EQ(player_->waypointMove->waypoints.size(), Path().size());  // handed to the follower
  }
}

TEST_F(LevelSceneBuilder, StraightRoadPathAndDestination) {
  Build(1, LevelJson(StraightRoad()));
  auto path = Path();
  ASSERT_EQ(path.size(), 3u);
  EXPECT_TRUE(Near(path[0]->position(), {0, 0, 10}));
  // The mark stands at z = 40: Destination lies 7.5 past it, and Bonus a further 120 on, at 47.5 +
  // 120 = 167.5.
  EXPECT_TRUE(Near(path[1]->position(), {0, 0, 47.5f}));
  EXPECT_TRUE(Near(path[2]->position(), {0, 0, 167.5f}));
  // A waypoint on a straight carries no Pivot child, unlike the one at a turn.
  EXPECT_EQ(path[0]->childCount(), 0);
  // Four road pieces, then the destination segment.
  auto road = Children(controller_->roadGroup);
  ASSERT_EQ(road.size(), 5u);
  EXPECT_EQ(road[4]->gameObject()->name(), "DestinationSegment");
  // The build ends with the main menu shown (the HUD's own tests cover what that shows).
  EXPECT_NE(UIController::Instance(), nullptr);
  EXPECT_FALSE(controller_->IsWin());
}

// The bool is handed to RoadWithTurnAt as `reverse`, so both directions go through the same checks
// with the X signs swapped.
class LevelSceneBuilderTurn : public halvick::test::LevelWorldTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelSceneBuilderTurn, QuarterTurnAtIndexFour) {
  const bool reverse = GetParam();
  const float side = reverse ? 1.0f : -1.0f;
  Build(1, LevelJson(RoadWithTurnAt(4, reverse)));
  auto path = Path();
  ASSERT_EQ(Names(path), "1 4 5 Destination Bonus");
  engine::Transform* turn = path[1];
  ASSERT_EQ(turn->childCount(), 1);
  engine::Transform* pivot = turn->GetChild(0);
  EXPECT_EQ(pivot->gameObject()->name(), "Pivot");
  // The centre lies 5 to the inner side. For a left turn it is (-5, 0, 40), and a quarter circle
  // around it from (0, 0, 40) ends at (-5, 0, 45), where entry 5 starts. Local and world offsets
  // agree because this turn has yaw 0.
  EXPECT_TRUE(Near(pivot->localPosition(), {5.0f * side, 0, 0}));
  EXPECT_TRUE(Near(pivot->position(), {5.0f * side, 0, 40}));
  EXPECT_TRUE(Near(turn->position(), {0, 0, 40}));
  // Entry 5 starts at (5 side, 0, 45) facing along X; its waypoint lies 10 ahead.
  EXPECT_EQ(path[2]->childCount(), 0);
  EXPECT_TRUE(Near(path[2]->position(), {15.0f * side, 0, 45}));
  EXPECT_TRUE(Near(path[2]->forward(), {side, 0, 0}));
  // The turn piece is mirrored when reversed.
  auto road = Children(controller_->roadGroup);
  // Pieces stand in the group in the order of their entries, so road[4] is the turn and road[3]
  // the straight before it, which must stay unmirrored.
  EXPECT_EQ(road[4]->localScale(), glm::vec3(reverse ? -1.0f : 1.0f, 1, 1));
  EXPECT_EQ(road[3]->localScale(), glm::vec3(1, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(BothWays, LevelSceneBuilderTurn, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Right" : "Left"; });

// An entry right after a turn has its waypoint moved 10 along its own heading, even when it is a
// turn itself. Entry 3 at (-5, 0, 25) faces -X and goes to (-15, 0, 25); entry 4 at (-10, 0, 20)
// faces -Z and goes to (-10, 0, 10).
TEST_F(LevelSceneBuilder, TwoTurnsInARowShiftAndPivotTheSecond) {
  Build(1, LevelJson({{{0, 0, 0}, 0, "Road/Straight10"},
                      {{0, 0, 10}, 0, "Road/Straight10"},
                      {{0, 0, 20}, 0, "Road/Turn"},
                      {{-5, 0, 25}, -90, "Road/Turn"},
                      {{-10, 0, 20}, 180, "Road/Straight10"},
                      {{-10, 0, 10}, 180, ""}}));
  auto path = Path();
  ASSERT_EQ(Names(path), "1 2 3 4 Destination Bonus");
  EXPECT_TRUE(Near(path[1]->position(), {0, 0, 20}));    // the first turn: not shifted
  EXPECT_TRUE(Near(path[2]->position(), {-15, 0, 25}));  // the second: shifted along -X ...
  ASSERT_EQ(path[2]->childCount(), 1);                   // ... and carrying its own centre
  EXPECT_TRUE(Near(path[2]->GetChild(0)->position(), {-15, 0, 20}));  // 5 to its left
  EXPECT_TRUE(Near(path[3]->position(), {-10, 0, 10}));  // the entry after it: shifted again, along -Z
}

TEST_F(LevelSceneBuilder, DestinationSegmentTakesTheLastPositionAndThePreviousRotation) {
  std::vector<RoadEntry> roads;
  // Entry 8 is the one piece with yaw 90, so a segment facing +X must have taken its rotation from
  // there.
  for (int i = 0; i < 9; ++i) roads.push_back({{0, 0, 10.0f * i}, i == 8 ? 90.0f : 0.0f, "Road/Straight10"});
  roads.push_back({{3, 0, 86}, -45, ""});  // entry 9: its rotation is not used
  Build(1, LevelJson(roads));
  auto road = Children(controller_->roadGroup);
  ASSERT_EQ(road.size(), 10u);
  engine::Transform* segment = road[9];
  EXPECT_TRUE(Near(segment->position(), {3, 0, 86}));
  EXPECT_TRUE(Near(segment->forward(), {1, 0, 0}));
  auto path = Path();
  // Destination and Bonus follow the segment's heading, not the Z axis: x = 3 + 7.5 = 10.5, then
  // 10.5 + 120 = 130.5.
  EXPECT_TRUE(Near(path[path.size() - 2]->position(), {10.5f, 0, 86}));
  EXPECT_TRUE(Near(path.back()->position(), {130.5f, 0, 86}));
}

TEST_F(LevelSceneBuilder, RatePromptOnMultiplesOfFifteen) {
  // The setting has to be in place before Build, because the prompt already appears while level 30
  // is being built.
  Tobrenn::RateApp::DialogManager::Instance()->SetRateSetting(halvick::test::BarePopupSetting());
  // Counts the dialogs in the scene. The test closes none, so the number adds up: 1 after the
  // build, 2 after the retry, and still 2 at level 31, which is no multiple of fifteen.
  auto dialogs = [] {
    std::vector<Tobrenn::RateApp::UIStarRateDialog*> found;
    engine::FindObjectsOfType(found);
    return found.size();
  };
  // Written ahead so that PlayNextLevel finds a level to move to.
  levels_.WriteLevel(31, LevelJson(StraightRoad()));
  Build(30, LevelJson(StraightRoad()));
  EXPECT_EQ(dialogs(), 1u);
  controller_->PlayAgain();  // a retry of level 30 asks again
  EXPECT_EQ(dialogs(), 2u);
  controller_->PlayNextLevel();
  EXPECT_EQ(controller_->CurrentLevel(), 31);
  EXPECT_EQ(dialogs(), 2u);
}

TEST_F(LevelSceneBuilder, APlayerWhoRatedIsNotAskedAtLevelFifteen) {
  Tobrenn::RateApp::DialogManager::Instance()->SetRateSetting(halvick::test::BarePopupSetting());
  // Stored before the build. As 15 would otherwise bring up the prompt, its absence comes from
  // this flag and not from the level number.
  engine::Preferences::SetInt(Tobrenn::RateApp::DialogManager::KEY_RATED, 1);
  Build(15, LevelJson(StraightRoad()));
  EXPECT_EQ(engine::FindObjectOfType<Tobrenn::RateApp::UIStarRateDialog>(), nullptr);
}

TEST_F(LevelSceneBuilder, EveryRoadPieceShowsTheSameRoadTextureOnItsOwnMaterial) {
  Build(1, LevelJson(RoadWithTurnAt(2, false)));
  // The fixture supplies two road textures, so the test reads back the index that was picked
  // instead of assuming one.
  const auto& texture = controller_->roadTextures[static_cast<size_t>(controller_->LastRoadTextureIdx())];
  std::vector<const engine::Material*> seen;
  for (engine::Transform* piece : Children(controller_->roadGroup)) {
    auto* renderer = piece->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture, texture) << piece->gameObject()->name();
    // Comparing with the materials seen so far covers each pair once. A material shared by two
    // pieces would pass the texture check above but fail here.
    for (const auto* other : seen) EXPECT_NE(other, renderer->sharedMaterial().get());
    seen.push_back(renderer->sharedMaterial().get());
  }
  EXPECT_EQ(seen.size(), 5u);  // four pieces and the destination segment
}

TEST_F(LevelSceneBuilder, LooseCubesAreReskinnedWithEnabledColliders) {
  // The first cube names no prefab and gets the standard cube template; the second asks for its
  // own.
  Build(1, LevelJson(StraightRoad(), R"(, "cubes": [
      {"position": [1, 0, 12], "rotation": [0, 30, 0]},
      {"position": [-1, 0, 15], "prefab": "Cube/Pile2"}])"),
        /*cube=*/3);
  auto cubes = Children(controller_->cubeGroup);
  ASSERT_EQ(cubes.size(), 2u);
  EXPECT_EQ(cubes[0]->gameObject()->name(), "Cube");
  EXPECT_EQ(cubes[1]->gameObject()->name(), "Pile2");
  EXPECT_TRUE(Near(cubes[0]->position(), {1, 0, 12}));
  EXPECT_TRUE(Near(cubes[0]->eulerAngles(), {0, 30, 0}));
  EXPECT_TRUE(Near(cubes[1]->position(), {-1, 0, 15}));
  for (engine::Transform* cube : cubes) {
    // Skin 3 differs from the fixture's default of 0, so a match shows that the saved choice
    // reached both cubes, the pile included.
    EXPECT_EQ(cube->GetComponent<engine::MeshRenderer>()->sharedMaterial(), skins_[3]);
    // Both templates are written with a disabled collider, so it must have been switched on when
    // the cube was placed.
    EXPECT_TRUE(cube->GetComponent<engine::BoxCollider>()->enabled());
  }
  EXPECT_EQ(pooler_->cubeList.size(), 2u);  // of the loose cubes only the standard one, and the player's first
}

TEST_F(LevelSceneBuilder, WallsCoinsAndPowerUpsStandInTheirGroups) {
  Build(1, LevelJson(StraightRoad(), R"(,
      "obstacles": [{"position": [0, 0, 25], "rotation": [0, 180, 0], "prefab": "Obstacle/Wall3"}],
      "coins": [{"position": [0, 1, 5]}, {"position": [1, 1, 6], "rotation": [0, 90, 0]}],
      "items": [{"position": [0, 0, 8], "type": "SpeedUp"}, {"position": [0, 0, 9], "type": "None"},
                {"position": [0, 0, 11], "type": "Magnet"}])"));
  auto walls = Children(controller_->obstacleGroup);
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_TRUE(Near(walls[0]->position(), {0, 0, 25}));
  // A yaw of 180 turns forward from +Z to -Z; the second coin's 90 turns it to +X.
  EXPECT_TRUE(Near(walls[0]->forward(), {0, 0, -1}));
  // Holes are indexed from zero: the Wall3 template lists 1, 3, 0, so index 1 gives 3.
  EXPECT_EQ(walls[0]->GetComponent<Obstacle>()->GetHolePosition(1), 3u);
  auto coins = Children(controller_->coinGroup);
  ASSERT_EQ(coins.size(), 2u);
  EXPECT_TRUE(Near(coins[1]->position(), {1, 1, 6}));
  EXPECT_TRUE(Near(coins[1]->forward(), {1, 0, 0}));
  EXPECT_EQ(Names(Children(controller_->itemGroup)), "SpeedUp Magnet");  // "None" places nothing
}

TEST_F(LevelSceneBuilder, RebuildsReplaceThePreviousBuild) {
  Build(1, LevelJson(RoadWithTurnAt(2, false), R"(, "cubes": [{"position": [0, 0, 5]}],
      "coins": [{"position": [0, 1, 5]}])"));
  for (int retry = 0; retry < 3; ++retry) {
    controller_->PlayAgain();
    // Replaced objects leave their groups at the end of the frame, so without this step the child
    // counts below would still include them.
    Step();
  }
  EXPECT_EQ(Names(Path()), "1 2 3 Destination Bonus");
  // Unlike Path(), childCount does not skip objects waiting for destruction. Three road waypoints
  // plus Destination and Bonus make 5; four builds piling up would make 20.
  EXPECT_EQ(controller_->waypointGroup->childCount(), 5);  // the old waypoints are gone
  EXPECT_EQ(controller_->roadGroup->childCount(), 5);
  EXPECT_EQ(controller_->cubeGroup->childCount(), 1);
  EXPECT_EQ(controller_->coinGroup->childCount(), 1);
  // The factory's own list has to start afresh too: with 2 cubes per build, four builds would
  // otherwise leave 8.
  EXPECT_EQ(pooler_->cubeList.size(), 2u);  // the loose cube and the player's first
}

}  // namespace
