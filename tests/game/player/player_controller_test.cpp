// The player controller's set-up and reset, steering, the trail and idle
// variation, its public operations and the victory at the end of the path.
#include "game/player/player_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_objects.h"
#include "tests/game/player/player_fixture.h"

namespace {

using halvick::test::NearVec;
using halvick::test::PlayerTest;

using PlayerControllerTest = PlayerTest;

// [SECTION] set-up and reset

TEST_F(PlayerControllerTest, StartsWithOneCubeTheCharacterAndATrail) {
  ASSERT_EQ(Cubes().size(), 1u);
  EXPECT_FLOAT_EQ(Cubes()[0].targetPosition, 0.5f);
  engine::Transform* cube = Stack()[0];
  EXPECT_EQ(cube->parent(), rig.player->transform());
  EXPECT_TRUE(NearVec(cube->localPosition(), {0, 0.5f, 0}));
  EXPECT_FALSE(cube->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(NearVec(rig.holder->localPosition(), {0, 1, 0}));
  ASSERT_EQ(rig.holder->childCount(), 1);
  EXPECT_EQ(rig.holder->GetChild(0)->gameObject()->name(), "Character A");
  engine::SkidMarks* trail = PlayerControllerProbe::Skidmark(*rig.player);
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->color(), loader->PlayerData().CubeItems()[0].Color());
  EXPECT_NE(trail->color(), engine::Color::Black());
  EXPECT_FLOAT_EQ(rig.player->speedModifier, 0.015f);
  EXPECT_EQ(rig.player->CoinCollected(), 0);
  EXPECT_EQ(rig.player->CoinMultiplier(), 0);
}

}  // namespace
