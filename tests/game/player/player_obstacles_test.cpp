// Walls, single-block obstacles and the bonus steps of the destination: which
// cubes are struck, the knock-off cascade's settle tweens and their timings,
// crashes, and the win on the bonus stretch with its multiplier count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/time.h"
#include "tests/game/player/player_fixture.h"

namespace {

using engine::Ease;
using halvick::test::NearVec;
using halvick::test::PlayerTest;

// A settle tween expected on a transform's local height.
struct Settle {
  engine::Transform* target;
  float from;
  float to;
  float duration;
};

class PlayerObstacles : public PlayerTest {
 protected:
  // Checks every tween frame by frame from the frame of the hit (already
  // stepped) until the longest has ended.
  void ExpectSettles(const std::vector<Settle>& settles) {
    float longest = 0.0f;
    for (const Settle& s : settles) longest = std::max(longest, s.duration);
    for (int frame = 1; frame * kStep <= longest + kStep; ++frame) {
      const float t = frame * kStep;
      for (size_t i = 0; i < settles.size(); ++i) {
        const Settle& s = settles[i];
        EXPECT_NEAR(s.target->localPosition().y, Tweened(s.from, s.to, s.duration, t, Ease::OutBounce), 1e-4f)
            << "tween " << i << " at " << t;
      }
      Step();
    }
  }
  int Impacts() {
    int count = 0;
    for (const auto& p : engine::AudioSystem::Current().history()) count += p.clip == "Impact" && p.volume == 0.7f;
    return count;
  }
  bool Falling() { return Animator()->IsTriggerSet(PlayerController::Anim_Property_Falling) ||
                          Animator()->GetCurrentAnimatorStateInfo(0).IsName("Falling"); }
  void ExpectCrashWithStackWhole(size_t cubes) {
    EXPECT_EQ(game->state, GameState::Finish);
    EXPECT_FALSE(game->IsWin());
    EXPECT_EQ(Cubes().size(), cubes);
    for (engine::Transform* cube : Stack()) EXPECT_EQ(cube->parent(), rig.player->transform());
    EXPECT_TRUE(Animator()->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    EXPECT_FALSE(Animator()->IsTriggerSet(PlayerController::Anim_Property_Falling));
  }
  // Grows the stack by one pile of `cubes` (at least 2) from the factory.
  void AddPile(int cubes) {
    Enter(Volume("Cube", {1, static_cast<float>(cubes), 1}));
    StepSeconds(0.5);
  }
};

// [SECTION] walls

TEST_F(PlayerObstacles, WallColumnStrikesItsCubesAndTheRestSettle) {
  StartLevel();
  GrowTo(5);
  std::vector<engine::Transform*> before = Stack();
  const glm::vec3 struckAt = before[1]->position();
  Enter(Wall(1, {0b110u}, {2}));  // R = 3

  ASSERT_EQ(Cubes().size(), 3u);
  EXPECT_EQ(Stack(), (std::vector<engine::Transform*>{before[0], before[3], before[4]}));
  EXPECT_EQ(before[1]->parent(), nullptr);
  EXPECT_EQ(before[2]->parent(), nullptr);
  EXPECT_TRUE(NearVec(before[1]->position(), struckAt));  // stays at the wall
  EXPECT_FLOAT_EQ(Cubes()[1].targetPosition, 1.5f);
  EXPECT_FLOAT_EQ(Cubes()[2].targetPosition, 2.5f);
  EXPECT_EQ(Impacts(), 1);
  EXPECT_TRUE(Falling());
  ExpectSettles({{before[0], 0.5f, 0.5f, 0.3f},
                 {before[3], 3.5f, 1.5f, 0.45f},
                 {before[4], 4.5f, 2.5f, 0.6f},
                 {rig.holder, 5.0f, 3.0f, 0.75f}});
  EXPECT_EQ(game->state, GameState::Playing);
}

TEST_F(PlayerObstacles, WallReachingTheTopCubeIsACrash) {
  StartLevel();
  GrowTo(3);
  Enter(Wall(1, {0b11111u}, {0}));
  EXPECT_EQ(Impacts(), 1);
  Step();
  ExpectCrashWithStackWhole(3);
  EXPECT_FLOAT_EQ(rig.holder->localPosition().y, 3.0f);  // no tween started
}

TEST_F(PlayerObstacles, WallBelowTheTopStrikesEverythingItCovers) {
  StartLevel();
  GrowTo(6);
  std::vector<engine::Transform*> before = Stack();
  Enter(Wall(1, {0b11111u}, {0}));
  ASSERT_EQ(Cubes().size(), 1u);
  EXPECT_EQ(Stack()[0], before[5]);
  EXPECT_FLOAT_EQ(Cubes()[0].targetPosition, 0.5f);
  StepSeconds(1.0);
  EXPECT_NEAR(before[5]->localPosition().y, 0.5f, 1e-5f);
  EXPECT_NEAR(rig.holder->localPosition().y, 1.0f, 1e-5f);
}

TEST_F(PlayerObstacles, ColumnFromTheSidewaysOffsetRoundedAndClamped) {
  struct Case {
    const char* name;
    float offset;  // along the wall's right axis from its centre
    float yaw;
    int column;
  };
  const Case cases[] = {
      {"2.0 right", 2.0f, 0, 4},       {"0.5 rounds to 0", 0.5f, 0, 2}, {"1.5 rounds to 2", 1.5f, 0, 4},
      {"-3.0 clamps", -3.0f, 0, 0},    {"-1.0", -1.0f, 0, 1},           {"turned wall, 2.0", 2.0f, 180, 4},
  };
  StartLevel();
  rig.collider->SetSize({3, 1, 1});  // reaches a wall standing beside it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GrowTo(6);
    std::vector<engine::Transform*> before = Stack();
    engine::BoxCollider* wall = Wall(5, {1u, 2u, 4u, 8u, 16u}, {0, 0, 0, 0, 0});  // column k strikes cube k
    wall->transform()->SetEulerAngles({0, c.yaw, 0});
    // The wall's centre stands `offset` to the player's left along its right axis.
    Enter(wall, -c.offset * wall->transform()->right());
    ASSERT_EQ(Cubes().size(), 5u);
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(before[static_cast<size_t>(k)]->parent() == nullptr, k == c.column) << "cube " << k;
    }
    Leave(wall);
    StepSeconds(1.0);
  }
}

// Masks describe cubes 0 to 31: a taller stack's top is out of any wall's reach.
TEST_F(PlayerObstacles, StacksTallerThanTheMaskKeepTheirUpperCubes) {
  StartLevel();
  AddPile(32);  // 33 cubes
  ASSERT_EQ(Cubes().size(), 33u);
  std::vector<engine::Transform*> before = Stack();
  Enter(Wall(1, {1u << 31}, {0}));
  EXPECT_EQ(game->state, GameState::Playing);
  ASSERT_EQ(Cubes().size(), 32u);
  EXPECT_EQ(before[31]->parent(), nullptr);
  EXPECT_EQ(Stack().back(), before[32]);
  EXPECT_FLOAT_EQ(Cubes().back().targetPosition, 31.5f);

  AddPile(8);  // 40 cubes
  ASSERT_EQ(Cubes().size(), 40u);
  before = Stack();
  Enter(Wall(1, {0xFFFFFFFFu}, {0}));
  EXPECT_EQ(game->state, GameState::Playing);
  ASSERT_EQ(Cubes().size(), 8u);
  EXPECT_EQ(Stack()[0], before[32]);
  for (size_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(Cubes()[i].targetPosition, static_cast<float>(i) + 0.5f) << i;
  StepSeconds(2.0);
  EXPECT_NEAR(rig.holder->localPosition().y, 8.0f, 1e-5f);
}

TEST_F(PlayerObstacles, ThirtyTwoCubesStillMeetTheMasksTopBit) {
  StartLevel();
  AddPile(31);
  ASSERT_EQ(Cubes().size(), 32u);
  Enter(Wall(1, {1u << 31}, {0}));
  Step();
  ExpectCrashWithStackWhole(32);
}

// [SECTION] single blocks

TEST_F(PlayerObstacles, SingleBlockStrikesTheBottomCubes) {
  struct Case {
    const char* name;
    float height;
    int cubes;
    std::vector<float> durations;  // of the survivors, bottom up
    float holderDuration;
  };
  const Case cases[] = {
      {"2 high, 10 cubes", 2.0f, 10, {0.3f, 0.45f, 0.45f, 0.6f, 0.6f, 0.75f, 0.75f, 0.9f}, 0.9f},
      {"1 high, 4 cubes", 1.0f, 4, {0.3f, 0.45f, 0.6f}, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel();
    GrowTo(c.cubes);
    std::vector<engine::Transform*> before = Stack();
    engine::BoxCollider* block = Volume("ObstacleSingle", {1, c.height, 1});
    Enter(block);
    const int a = static_cast<int>(c.height);
    ASSERT_EQ(Cubes().size(), static_cast<size_t>(c.cubes - a));
    std::vector<Settle> settles;
    for (int i = a; i < c.cubes; ++i) {
      const float from = static_cast<float>(i) + 0.5f;
      settles.push_back({before[static_cast<size_t>(i)], from, from - static_cast<float>(a), c.durations[i - a]});
    }
    settles.push_back({rig.holder, static_cast<float>(c.cubes), static_cast<float>(c.cubes - a), c.holderDuration});
    for (int i = 0; i < a; ++i) EXPECT_EQ(before[static_cast<size_t>(i)]->parent(), nullptr) << i;
    EXPECT_TRUE(Falling());
    ExpectSettles(settles);
    EXPECT_EQ(game->state, GameState::Playing);

    InFrame([&] {  // the next case starts from a fresh level
      ClearLevel();
      rig.player->ResetState();
      game->state = GameState::None;
    });
    StepSeconds(1.0);
  }
}

TEST_F(PlayerObstacles, SingleBlockAsTallAsTheStackIsACrash) {
  StartLevel();
  GrowTo(3);
  Enter(Volume("ObstacleSingle", {1, 3, 1}));
  EXPECT_EQ(Impacts(), 1);
  Step();
  ExpectCrashWithStackWhole(3);
}

TEST_F(PlayerObstacles, OneCubeCrashesOnAnyBlockAboveHalfAUnit) {
  StartLevel();
  engine::BoxCollider* low = Volume("ObstacleSingle", {1, 0.5f, 1});
  Enter(low);  // rounds to 0: strikes nothing
  EXPECT_EQ(game->state, GameState::Playing);
  EXPECT_EQ(Cubes().size(), 1u);
  Leave(low);
  Enter(Volume("ObstacleSingle", {1, 0.6f, 1}));
  Step();
  ExpectCrashWithStackWhole(1);
}

TEST_F(PlayerObstacles, SecondBlockBeforeLeavingTheFirstOnlySounds) {
  StartLevel();
  GrowTo(6);
  engine::BoxCollider* first = Volume("ObstacleSingle", {1, 1, 1});
  Enter(first);
  EXPECT_EQ(Cubes().size(), 5u);
  EXPECT_TRUE(PlayerControllerProbe::IsImpact(*rig.player));
  Enter(Volume("ObstacleSingle", {1, 1, 1}));
  EXPECT_EQ(Cubes().size(), 5u);
  EXPECT_EQ(Impacts(), 2);
  Leave(first);
  EXPECT_FALSE(PlayerControllerProbe::IsImpact(*rig.player));
  StepSeconds(1.0);
  Enter(Volume("ObstacleSingle", {1, 1, 1}));
  EXPECT_EQ(Cubes().size(), 4u);
  EXPECT_EQ(Impacts(), 3);
}

// [SECTION] bonus steps

class PlayerBonusSteps : public PlayerObstacles {
 protected:
  static constexpr int kSteps = 12;
  static constexpr float kFirstStep = 10.0f;  // the origin (far end) of step 0

  // Twelve steps along +Z, step k 1.0 high standing at height k, its origin
  // at its far end (the volume lies in the unit before it).
  void PlaceSteps() {
    for (int k = 0; k < kSteps; ++k) {
      auto* object = engine::GameObject::Create("Step");
      object->SetTag("Destination");
      object->transform()->SetPosition({0, static_cast<float>(k), kFirstStep + static_cast<float>(k)});
      object->AddComponent<engine::BoxCollider>(glm::vec3(0, 0.5f, -0.5f), glm::vec3(5, 1, 1))->SetIsTrigger(true);
      steps_.push_back(object->transform());
    }
  }
  // Carries the player forward a quarter unit a frame until the level ends.
  void RideToTheEnd() {
    while (game->state == GameState::Playing && rig.follower->transform()->position().z < 40.0f) {
      rig.follower->transform()->SetPosition(rig.follower->transform()->position() + glm::vec3(0, 0, 0.25f));
      Step();
    }
  }
  std::vector<engine::Transform*> steps_;
};

TEST_F(PlayerBonusSteps, FiveCubesClimbFourStepsAndWinOnTheFifth) {
  StartLevel();
  GrowTo(5);
  rig.follower->transform()->SetPosition({0, 0, 0});
  std::vector<engine::Transform*> before = Stack();
  const float cameraHeight = camera->transform()->localPosition().y;
  PlaceSteps();
  RideToTheEnd();

  EXPECT_EQ(game->state, GameState::Finish);
  EXPECT_TRUE(game->IsWin());
  EXPECT_EQ(rig.player->CoinMultiplier(), 4);  // a count of 5
  ASSERT_EQ(Cubes().size(), 1u);
  EXPECT_EQ(Stack()[0], before[4]);
  for (int k = 0; k < 4; ++k) {
    engine::Transform* dropped = before[static_cast<size_t>(k)];
    EXPECT_EQ(dropped->parent(), nullptr) << k;
    EXPECT_NEAR(dropped->position().z, kFirstStep + static_cast<float>(k) - 0.5f, 1e-4f) << k;
  }
  EXPECT_NEAR(PlayerPosition().z, kFirstStep + 4.0f - 0.5f, 1e-4f);  // stopped before the fifth step
  EXPECT_FLOAT_EQ(rig.collider->center().y, 4.5f);
  EXPECT_TRUE(NearVec(PlayerControllerProbe::SkidmarkOffset(*rig.player), {0, 4, 0}));
  StepSeconds(0.5);
  EXPECT_NEAR(camera->transform()->localPosition().y, cameraHeight + 4.0f, 1e-4f);
  ASSERT_EQ(camera->transform()->childCount(), 1);
  EXPECT_EQ(camera->transform()->GetChild(0)->gameObject()->name(), "Victory");
  EXPECT_TRUE(Animator()->GetCurrentAnimatorStateInfo(0).IsName("Win"));
  EXPECT_FLOAT_EQ(hud.completePercent->value(), 0.0f);  // the bar is left alone here
}

TEST_F(PlayerBonusSteps, OneCubeWinsOnTheFirstStep) {
  StartLevel();
  rig.follower->transform()->SetPosition({0, 0, 0});
  PlaceSteps();
  RideToTheEnd();
  EXPECT_TRUE(game->IsWin());
  EXPECT_EQ(game->state, GameState::Finish);
  EXPECT_EQ(rig.player->CoinMultiplier(), 1);
  EXPECT_EQ(Cubes().size(), 1u);
  EXPECT_NEAR(PlayerPosition().z, kFirstStep - 0.5f, 1e-4f);
}

TEST_F(PlayerBonusSteps, StepFarBelowTheBottomCubeCountsButTakesNothing) {
  StartLevel();
  GrowTo(3);
  Enter(Volume("Destination"));  // level with the bottom cube: takes it
  EXPECT_EQ(Cubes().size(), 2u);
  EXPECT_FLOAT_EQ(rig.collider->center().y, 1.5f);
  Enter(Volume("Destination", {1, 3, 1}));  // standing at road level, 1.5 below
  EXPECT_EQ(Cubes().size(), 2u);
  EXPECT_FLOAT_EQ(rig.collider->center().y, 1.5f);
  EXPECT_EQ(game->state, GameState::Playing);
  EXPECT_EQ(rig.player->CoinMultiplier(), 1);  // a count of 2
}

}  // namespace
