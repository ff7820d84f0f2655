// The small components of level templates: coin fans, magnet pickups and the
// detector, destination steps, circling and spinning pieces, wall columns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/resource/instantiate.h"
#include "game/level/circle_move.h"
#include "game/level/cube_detector.h"
#include "game/level/cube_move.h"
#include "game/level/destination.h"
#include "game/level/generate_coin.h"
#include "game/level/obstacle.h"
#include "game/level/rotator.h"
#include "tests/game/level/level_world_fixture.h"

namespace {

using halvick::test::LevelJson;
using halvick::test::Near;
using halvick::test::StraightRoad;
using LevelPieces = halvick::test::LevelWorldTest;

// A trigger box of the given size at a position.
engine::GameObject* Volume(const char* name, const char* tag, glm::vec3 position, float size = 1.0f) {
  auto* object = engine::GameObject::Create(name);
  object->SetTag(tag);
  object->transform()->SetPosition(position);
  // The box is centred on the object, so it reaches half its size each way: a size of 14 reaches 7
  // units from the position.
  object->AddComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(size))->SetIsTrigger(true);
  return object;
}

// [SECTION] GenerateCoin

TEST_F(LevelPieces, CoinFanRowsAlternateTwoAndThreeCoins) {
  // Three fans: one with its own row count and offset, one that relies on the defaults, and one
  // that already has a child.
  levels_.WriteFile("Coin/Fan3.json", R"({"name": "Fan", "components": [
      {"type": "GenerateCoin", "coinPrefab": {"template": "Coin/Coin"}, "rowNumber": 3, "offsetZ": 2.0}]})");
  levels_.WriteFile("Coin/FanDefault.json",
                    R"({"components": [{"type": "GenerateCoin", "coinPrefab": {"template": "Coin/Coin"}}]})");
  levels_.WriteFile("Coin/FanFilled.json", R"({"components": [
      {"type": "GenerateCoin", "coinPrefab": {"template": "Coin/Coin"}}], "children": [{"name": "Saved"}]})");
  engine::GameObject* fan = engine::Instantiate(engine::Resources::LoadTemplate("Coin/Fan3").get());
  engine::GameObject* defaults = engine::Instantiate(engine::Resources::LoadTemplate("Coin/FanDefault").get());
  engine::GameObject* filled = engine::Instantiate(engine::Resources::LoadTemplate("Coin/FanFilled").get());
  ASSERT_NE(fan, nullptr);
  // Moving the fan before the coins are laid out shows that they are placed relative to it: the
  // expected local positions below contain no trace of the 10.
  fan->transform()->SetPosition({10, 0, 0});
  EXPECT_EQ(fan->transform()->childCount(), 0);  // laid out before the first frame
  Step();

  struct Coin {
    glm::vec3 position;
    float yaw;
  };
  // Rows start at offsetZ and lie 1 apart, so three rows from 2.0 sit at z 2, 3 and 4. The first
  // row has two coins at x -1 and 1, the next three at -2, 0 and 2, then two again, which makes 7.
  // Yaw is 15 degrees for each unit of x, so the coin at x 2 turns by 30.
  const Coin expected[] = {{{-1, 11.75f, 2}, -15}, {{1, 11.75f, 2}, 15},
                           {{-2, 11.75f, 3}, -30}, {{0, 11.75f, 3}, 0},  {{2, 11.75f, 3}, 30},
                           {{-1, 11.75f, 4}, -15}, {{1, 11.75f, 4}, 15}};
  ASSERT_EQ(fan->transform()->childCount(), 7);
  for (int i = 0; i < 7; ++i) {
    engine::Transform* coin = fan->transform()->GetChild(i);
    EXPECT_EQ(coin->gameObject()->name(), "Coin");
    EXPECT_TRUE(Near(coin->localPosition(), expected[i].position)) << i;
    // Rotates the forward axis and compares directions, because a quaternion and its negation
    // stand for the same rotation and would differ if compared by component.
    EXPECT_TRUE(Near(coin->localRotation() * glm::vec3(0, 0, 1),
                     {std::sin(glm::radians(expected[i].yaw)), 0, std::cos(glm::radians(expected[i].yaw))}))
        << i;
  }
  EXPECT_EQ(defaults->transform()->childCount(), 50);  // 20 rows, z 1 to 20
  // Index 49 is the last coin: ten rows of two and ten of three make 50, and the twentieth row has
  // three coins, the rightmost at x 2.
  EXPECT_TRUE(Near(defaults->transform()->GetChild(49)->localPosition(), {2, 11.75f, 20}));
  EXPECT_EQ(filled->transform()->childCount(), 1);  // already has a child: no coins
}

// [SECTION] CubeMove and CubeDetector

TEST_F(LevelPieces, MagnetPickupFliesToTheDetectorAndStopsAtThePlayer) {
  Build(1, LevelJson(StraightRoad()));
  // The pickup spans z 5.5 to 6.5. That is inside the detector's reach of 7 but well away from the
  // player's box, which ends at 0.5, so the flight starts without also ending at once.
  auto* pickup = Volume("Coin", "Coin", {0, 0, 6});
  auto* flight = pickup->AddComponent<CubeMove>();
  auto* player = Volume("Player", "Player", {0, 0, 0});
  auto* detector = Volume("Detector", "Detector", {0, 0, 0}, 14.0f);
  Step();  // the volumes meet
  ASSERT_TRUE(flight->isMagnet);
  EXPECT_EQ(flight->target.get(), detector->transform());
  const glm::vec3 before = pickup->transform()->position();
  Step();
  // The flight covers 30 units per second whatever the distance to the target; with a step of 1/16
  // s that is 1.875 units.
  EXPECT_NEAR(glm::distance(before, pickup->transform()->position()), 30.0f * kStep, 1e-4);

  // A second detector contact retargets the flight.
  auto* other = Volume("Detector 2", "Detector", {3, 0, 6}, 14.0f);
  Step();
  EXPECT_EQ(flight->target.get(), other->transform());
  // Switched off before the target is set by hand, so this volume cannot draw the pickup back to
  // itself.
  other->SetActive(false);
  flight->SetTarget(player->transform());
  // The limit keeps the test from hanging if the player is never touched. Ten steps cover 18.75
  // units, far more than the distance left.
  for (int i = 0; i < 10 && flight->isMagnet; ++i) Step();
  EXPECT_FALSE(flight->isMagnet);  // touched the player
  const glm::vec3 stopped = pickup->transform()->position();
  // Two unit boxes on one axis meet when their centres are 1 apart; the extra step allows for the
  // move during which the contact came about.
  EXPECT_LT(glm::distance(stopped, glm::vec3(0.0f)), 1.0f + 30.0f * kStep);
  Step(3);
  // Exact equality is meant: once the flight has ended, further steps must not shift the pickup at
  // all.
  EXPECT_EQ(pickup->transform()->position(), stopped);
}

TEST_F(LevelPieces, DetectorFollowsThePlayersSidewaysOffset) {
  // Player and detector share a parent, so their local positions are in the same space and can be
  // compared directly.
  auto* carrier = engine::GameObject::Create("Carrier")->transform();
  auto* player = engine::GameObject::Create("Player", carrier)->transform();
  auto* detector = engine::GameObject::Create("Detector", carrier)->AddComponent<CubeDetector>();
  detector->player = player;
  player->SetLocalPosition({1.5f, 0, 0});
  Step();
  EXPECT_EQ(detector->transform()->localPosition(), glm::vec3(1.5f, 0, 0));
  // The second offset tells copying from adding up: copying gives -2, while adding to the earlier
  // 1.5 would give -0.5.
  player->SetLocalPosition({-2.0f, 0, 0});
  Step();
  EXPECT_EQ(detector->transform()->localPosition(), glm::vec3(-2.0f, 0, 0));
}

// [SECTION] Destination

TEST_F(LevelPieces, DestinationStepLightsItsFlamesWhenThePlayerEnters) {
  auto* step = Volume("Step", "Destination", {0, 1, 20});
  auto* flames = engine::GameObject::Create("Flames", step->transform());
  // Starts switched off, so that finding them active later can be put down to the contact.
  flames->SetActive(false);
  auto* sound = step->AddComponent<engine::AudioSource>();
  engine::PcmBuffer pcm;
  // With as many silent samples as the sample rate, the clip far outlasts one step of 1/16 s, so
  // it is still playing when isPlaying is checked.
  pcm.samples.assign(static_cast<size_t>(pcm.sampleRate), 0.0f);
  sound->clip = engine::AudioClip::Create("Fire", std::move(pcm));
  auto* destination = step->AddComponent<Destination>();
  destination->flameGroup = flames->transform();
  // Placed exactly on the step, so the two volumes do overlap and the flames stay dark because of
  // what touched them, not for want of contact.
  auto* coin = Volume("Coin", "Coin", {0, 1, 20});
  Step();
  EXPECT_FALSE(flames->activeSelf());  // a coin is not the player
  EXPECT_FALSE(sound->isPlaying());
  coin->SetActive(false);
  Volume("Player", "Player", {0, 1, 20});
  Step();
  EXPECT_TRUE(flames->activeSelf());
  EXPECT_TRUE(sound->isPlaying());
}

// [SECTION] CircleMove and Rotator

// The centre is where the piece is placed, not the world origin.
TEST_F(LevelPieces, CircleMoveRunsRoundWhereItIsPlacedFacingAlongThePath) {
  // None of the coordinates is zero, so a circle run round the world origin, or one that loses its
  // height, would miss the expected points.
  const glm::vec3 centre{30, 0.7f, 40};
  auto* piece = engine::GameObject::Create("Boat");
  piece->transform()->SetPosition(centre);
  auto* circle = piece->AddComponent<CircleMove>();
  circle->turnSpeed = 2.0f;
  Step(8);  // 0.5 s: one radian
  EXPECT_TRUE(Near(circle->Pivot(), centre));
  // The position is the centre plus 5 times (cos, 0, sin) of the angle, 5 being the default radius
  // as the test sets none. At one radian that is about 2.70 along x and 4.21 along z, with the
  // height unchanged.
  EXPECT_TRUE(Near(piece->transform()->position(), centre + glm::vec3(5 * std::cos(1.0f), 0, 5 * std::sin(1.0f))));
  EXPECT_EQ(circle->moveVector, piece->transform()->position());
  // Facing along the circle, from where it stood before the last step.
  const float before = 1.0f - 2.0f * kStep;
  EXPECT_TRUE(Near(piece->transform()->forward(), {-std::sin(before), 0, std::cos(before)}));

  // The direction can change in mid-run. Eight steps back take the angle from 1 to 0, which is the
  // point 5 units along x from the centre.
  circle->moveDirection = -1;
  Step(8);
  EXPECT_TRUE(Near(piece->transform()->position(), centre + glm::vec3(5, 0, 0)));
}

TEST_F(LevelPieces, RotatorSpinsOnlyDuringPlayUnlessForced) {
  Build(1, LevelJson(StraightRoad()));
  auto* still = engine::GameObject::Create("Windmill")->AddComponent<Rotator>();
  auto* forced = engine::GameObject::Create("Sign")->AddComponent<Rotator>();
  forced->forceRotate = true;
  // Sixteen steps make one second, and the default speed turns the forced piece by 30 degrees in
  // that time.
  Step(16);  // main menu
  EXPECT_TRUE(Near(still->transform()->forward(), {0, 0, 1}));
  EXPECT_TRUE(Near(forced->transform()->forward(), {0.5f, 0, std::sqrt(3.0f) / 2}));  // 30 degrees

  // The second spent in the menu must not count: after one second of play the ordinary piece
  // stands at 30 degrees, not 60.
  controller_->StartGame();
  Step(16);
  EXPECT_TRUE(Near(still->transform()->forward(), {0.5f, 0, std::sqrt(3.0f) / 2}));

  // Leaving play freezes the piece where it stands; the angle neither grows nor goes back to zero.
  controller_->state = GameState::Finish;
  Step(16);
  EXPECT_TRUE(Near(still->transform()->forward(), {0.5f, 0, std::sqrt(3.0f) / 2}));
}

// [SECTION] Obstacle

TEST_F(LevelPieces, WallColumnsReadTheirMasksAndCounts) {
  engine::GameObject* wall = engine::Instantiate(engine::Resources::LoadTemplate("Obstacle/Wall3").get());
  ASSERT_NE(wall, nullptr);
  const auto* obstacle = wall->GetComponent<Obstacle>();
  // Read as bit masks, 1 has just bit 0 set and 3 has bits 0 and 1.
  EXPECT_EQ(obstacle->GetHolePosition(0), 1u);
  EXPECT_EQ(obstacle->GetHolePosition(1), 3u);
  EXPECT_EQ(obstacle->GetCubeNunber(1), 2);
  // A count of 0 comes back for column 2 as well as for the index outside the wall, so callers
  // cannot use it to tell whether a column exists.
  EXPECT_EQ(obstacle->GetCubeNunber(2), 0);
  EXPECT_EQ(obstacle->GetCubeNunber(7), 0);  // outside the wall reads nothing
}

}  // namespace
