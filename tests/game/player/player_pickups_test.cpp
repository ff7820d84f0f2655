// The player's trigger handling of pickups, power-ups, destroy zones, hills
// and slopes, in fixed 1/64 s steps with the fixed seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/level/cube_move.h"
#include "tests/game/player/player_fixture.h"

namespace {

using engine::Ease;
using halvick::test::NearVec;
using halvick::test::PlayerTest;

// Puts tagged trigger volumes in the player's way and checks what they do to the cube stack,
// follower speed, effects, sounds, popups and game state. A test starts the level, grows the stack
// if it needs more than the starting cube, enters a volume and reads the results. Cubes() and
// Stack() are read side by side by the same index, 0 being the bottom. For timed effects, the game
// time is noted right after entering, and StepUntil then steps to points just before and just
// after the expected moment. The helpers in the class only read the HUD, camera and audio history,
// or advance the steps.
class PlayerPickups : public PlayerTest {
 protected:
  // The popups of one kind on the HUD's popup canvas, oldest first.
  std::vector<engine::RectTransform*> Popups(const std::string& name) {
    // Matching is by exact object name, so "PopupText" and "PopupCoin" are counted apart. The list
    // is a snapshot of the canvas's children, in child order; call again after a step to see new
    // popups.
    std::vector<engine::RectTransform*> out;
    for (const auto& child : hud.popupCanvas->gameObject()->children()) {
      if (child->name() == name) out.push_back(child->GetComponent<engine::RectTransform>());
    }
    return out;
  }
  // Where the HUD places a popup for a world point: its screen point in canvas units.
  glm::vec2 Screen(glm::vec3 world) const {
    // Uses the camera as it stands at the call, so an expected point has to be computed in the
    // frame whose popup it is compared with. The depth in p.z is dropped.
    glm::vec3 p = camera->WorldToScreenPoint(world);
    return hud.canvas->ScreenToCanvas({p.x, p.y});
  }
  int Played(const std::string& clip, float volume) {
    // A sound counts only if both clip and volume match exactly. The volumes asked for, 0.5 and
    // 1.0, have exact float values, so comparing with == works here.
    int count = 0;
    for (const auto& p : engine::AudioSystem::Current().history()) count += p.clip == clip && p.volume == volume;
    return count;
  }
  // Time since `since`, in game seconds.
  static double Since(double since) { return engine::Time::GameTime() - since; }
  // Steps until `seconds` have passed since `since`.
  void StepUntil(double since, double seconds) {
    while (Since(since) < seconds - 1e-9) Step();
  }
};

// [SECTION] cubes

TEST_F(PlayerPickups, PileOfThreeMetWithFourCubes) {
  StartLevel();
  GrowTo(4);
  // The volume's height decides how many cubes join: 3 units high gives three, so four cubes
  // become seven.
  engine::BoxCollider* pile = Volume("Cube", {1, 3, 1});
  const glm::vec3 at = PlayerPosition() + glm::vec3(0, 0, 0.2f);
  pile->transform()->SetPosition(at);
  // Popups already on the canvas are skipped by index: the pile's own start at popupsBefore.
  const size_t popupsBefore = Popups("PopupText").size();
  Step();

  ASSERT_EQ(Cubes().size(), 7u);
  // Slot i has its centre at i + 0.5, so the new cubes in slots 4, 5 and 6 sit at 4.5, 5.5 and
  // 6.5, on the player's axis although the pile was met 0.2 ahead.
  for (int i = 4; i < 7; ++i) {
    const float height = static_cast<float>(i) + 0.5f;
    EXPECT_FLOAT_EQ(Cubes()[static_cast<size_t>(i)].targetPosition, height) << i;
    EXPECT_TRUE(NearVec(Stack()[static_cast<size_t>(i)]->localPosition(), {0, height, 0})) << i;
    EXPECT_EQ(Stack()[static_cast<size_t>(i)]->parent(), rig.player->transform());
  }
  // The pile's own object is switched off, unlike a single cube, whose object joins the stack
  // itself.
  EXPECT_FALSE(pile->gameObject()->activeSelf());
  auto popups = Popups("PopupText");
  ASSERT_EQ(popups.size(), popupsBefore + 3);
  for (size_t i = 0; i < 3; ++i) {
    // One popup for each cube, one unit apart, rising from the pile's position rather than from
    // the new places in the stack.
    const glm::vec2 expected = Screen(at + glm::vec3(0, static_cast<float>(i), 0));
    EXPECT_NEAR(popups[popupsBefore + i]->anchoredPosition().x, expected.x, 1e-3f) << i;
    EXPECT_NEAR(popups[popupsBefore + i]->anchoredPosition().y, expected.y, 1e-3f) << i;
  }
  // Popped up to 8.0 and dropping onto the grown stack at 7.0.
  for (int frame = 1; frame * kStep < 0.35f; ++frame) {
    // Counting starts at frame 1 because the step that met the pile has already advanced the tween
    // once. The last frame checked is 22, at 0.344 s; the step after it passes the end at 0.35 s.
    EXPECT_NEAR(rig.holder->localPosition().y, Tweened(8.0f, 7.0f, 0.35f, frame * kStep, Ease::OutBack), 1e-4f);
    Step();
  }
  Step();
  EXPECT_FLOAT_EQ(rig.holder->localPosition().y, 7.0f);
}

TEST_F(PlayerPickups, SingleCubeJoinsOnTopWithItsPopupThere) {
  StartLevel();
  engine::BoxCollider* cube = Volume("Cube");
  Enter(cube, {0.3f, 0, 0.2f});
  ASSERT_EQ(Cubes().size(), 2u);
  // The volume's own transform becomes the second cube. Its collider is off from then on, and the
  // sideways offset it was met with is gone: it is centred at 1.5.
  EXPECT_EQ(Stack()[1], cube->transform());
  EXPECT_FALSE(cube->enabled());
  EXPECT_TRUE(NearVec(cube->transform()->localPosition(), {0, 1.5f, 0}));
  EXPECT_FLOAT_EQ(Cubes()[1].targetPosition, 1.5f);
  auto popups = Popups("PopupText");
  ASSERT_EQ(popups.size(), 1u);
  // Read after the cube has joined, so this is its place in the stack and not where it was met.
  const glm::vec2 expected = Screen(cube->transform()->position());
  EXPECT_NEAR(popups[0]->anchoredPosition().x, expected.x, 1e-3f);
  EXPECT_NEAR(popups[0]->anchoredPosition().y, expected.y, 1e-3f);
  // A low volume still joins as one cube.
  Enter(Volume("Cube", {1, 0.2f, 1}));
  EXPECT_EQ(Cubes().size(), 3u);
}

TEST_F(PlayerPickups, JumpIsNotTriggeredAgainWhileItPlaysButTheSoundIs) {
  StartLevel();
  Enter(Volume("Cube"));
  // One more step lets the animator enter Jump; without it the second pickup would not fall into a
  // playing jump.
  Step();
  ASSERT_TRUE(Animator()->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  engine::ParticleSystem* particles = rig.effects->cubeEffect.get();
  // Emission is stopped by hand so that finding it on again proves the second pickup restarted it.
  particles->Stop(true);
  Enter(Volume("Cube"));
  EXPECT_FALSE(Animator()->IsTriggerSet(PlayerController::Anim_Property_Jump));
  EXPECT_TRUE(particles->isEmitting());
  EXPECT_EQ(Played("Cube", 0.5f), 2);
}

// [SECTION] coins and power-ups

TEST_F(PlayerPickups, CoinCountsFliesToTheCounterAndSounds) {
  StartLevel();
  engine::BoxCollider* coin = Volume("Coin");
  Enter(coin, {0, 0, 0.3f});
  EXPECT_EQ(rig.player->CoinCollected(), 1);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  auto flying = Popups("PopupCoin");
  ASSERT_EQ(flying.size(), 1u);
  // The popup may already be on its way to the counter, hence the wide tolerance of 30 canvas
  // units and no check of the height.
  EXPECT_NEAR(flying[0]->anchoredPosition().x, Screen(coin->transform()->position()).x, 30.0f);
  EXPECT_EQ(hud.coinText->text(), "1");
  EXPECT_EQ(Played("Coin", 1.0f), 1);
  EXPECT_TRUE(rig.effects->coinEffect->isEmitting());
}

TEST_F(PlayerPickups, SecondMagnetDoesNotProlongTheFirst) {
  StartLevel();
  engine::BoxCollider* first = Volume("Item");
  Enter(first);
  // The three seconds run from here. The checks at 2.95 and 3.05 lie about three steps either side
  // of the end, so rounding to whole steps cannot blur them.
  const double t0 = engine::Time::GameTime();
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_TRUE(rig.detector->gameObject()->activeSelf());
  EXPECT_TRUE(rig.magnet->gameObject()->activeSelf());
  EXPECT_TRUE(rig.itemParticles->gameObject()->activeSelf());
  EXPECT_EQ(Played("Item", 1.0f), 1);
  // A second magnet at 2.0 s would last until about 5.0 s if it prolonged the first; finding
  // everything off at 3.05 s rules that out.
  StepUntil(t0, 2.0);
  Enter(Volume("Item"));
  StepUntil(t0, 2.95);
  EXPECT_TRUE(rig.detector->gameObject()->activeSelf());
  StepUntil(t0, 3.05);
  EXPECT_FALSE(rig.detector->gameObject()->activeSelf());
  EXPECT_FALSE(rig.magnet->gameObject()->activeSelf());
  EXPECT_FALSE(rig.itemParticles->gameObject()->activeSelf());
  StepUntil(t0, 5.1);  // the second pickup's call repeats the ending
  EXPECT_FALSE(rig.detector->gameObject()->activeSelf());
}

TEST_F(PlayerPickups, MagnetPullsACoinInToBeCollected) {
  StartLevel();
  engine::BoxCollider* coin = Volume("Coin");
  coin->gameObject()->AddComponent<CubeMove>();
  coin->transform()->SetPosition(PlayerPosition() + glm::vec3(0, 0, 3.0f));
  // The control case: 3 units away, the coin is out of the player's own reach, so the later pickup
  // must be the magnet's work.
  Step(2);
  EXPECT_EQ(rig.player->CoinCollected(), 0);  // no magnet: it stays
  Enter(Volume("Item"));
  // The trip takes about 0.1 s; the rest of the time is margin for the coin to start moving and
  // for the contact to register.
  StepSeconds(0.2);  // 3 units at 30 per second
  EXPECT_EQ(rig.player->CoinCollected(), 1);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
}

TEST_F(PlayerPickups, SpeedUpsAddUpAndEndThreeSecondsAfterTheFirst) {
  StartLevel();
  engine::BoxCollider* boost = Volume("SpeedUp");
  Enter(boost);
  const double t0 = engine::Time::GameTime();
  // Each boost adds 5 to the base speed of 15: 20 after the first, 25 after the second.
  EXPECT_FLOAT_EQ(rig.follower->moveSpeed, 20.0f);
  EXPECT_TRUE(boost->gameObject()->activeSelf());  // it stays in place
  EXPECT_TRUE(rig.speedParticles->gameObject()->activeSelf());
  EXPECT_EQ(Played("SpeedUp", 1.0f), 1);
  StepUntil(t0, 1.0);
  // The boost acts on entry and its volume stays active, so the player has to leave before it can
  // be entered again.
  Leave(boost);
  Enter(boost);  // entering it again repeats the boost
  EXPECT_FLOAT_EQ(rig.follower->moveSpeed, 25.0f);
  StepUntil(t0, 2.95);
  EXPECT_FLOAT_EQ(rig.follower->moveSpeed, 25.0f);
  StepUntil(t0, 3.05);
  // Both boosts end together, straight from 25 to 15, although the second was only about two
  // seconds old.
  EXPECT_FLOAT_EQ(rig.follower->moveSpeed, 15.0f);
  EXPECT_FALSE(rig.speedParticles->gameObject()->activeSelf());
}

// [SECTION] destroy zones

TEST_F(PlayerPickups, DestroyZoneTakesACubeEveryTenthUntilTheCrash) {
  StartLevel();
  GrowTo(3);
  // Kept before entering, because Stack()[0] is a different cube once the zone has taken the
  // bottom one.
  engine::Transform* bottom = Stack()[0];
  Enter(Volume("Destroy", {3, 9, 3}));
  const double t0 = engine::Time::GameTime();
  EXPECT_EQ(Cubes().size(), 2u);  // the first at once
  EXPECT_EQ(bottom->parent(), nullptr);
  EXPECT_FALSE(bottom->gameObject()->activeSelf());
  EXPECT_TRUE(rig.waterParticles->gameObject()->activeSelf());
  EXPECT_TRUE(PlayerControllerProbe::IsDestroyZone(*rig.player));
  EXPECT_FLOAT_EQ(Cubes()[0].targetPosition, 0.5f);
  // The bottom cube goes and the rest close the gap: the next one falls from 1.5 to 0.5 and the
  // holder from 3.0 to 2.0. One step of the 0.1 s tween has already run.
  EXPECT_NEAR(Stack()[0]->localPosition().y, Tweened(1.5f, 0.5f, 0.1f, kStep, Ease::OutQuad), 1e-4f);
  EXPECT_NEAR(rig.holder->localPosition().y, Tweened(3.0f, 2.0f, 0.1f, kStep, Ease::OutQuad), 1e-4f);
  // Cubes go at about 0, 0.1 and 0.2 s, so sampling at 0.05, 0.15 and 0.25 s falls between two
  // removals. Losing the last cube loses the level.
  StepUntil(t0, 0.05);
  EXPECT_EQ(Cubes().size(), 2u);
  StepUntil(t0, 0.15);
  EXPECT_EQ(Cubes().size(), 1u);
  EXPECT_EQ(game->state, GameState::Playing);
  StepUntil(t0, 0.25);
  EXPECT_EQ(Cubes().size(), 0u);
  EXPECT_EQ(game->state, GameState::Finish);
  EXPECT_FALSE(game->IsWin());
  // Only the range is checked, so the test does not depend on which death variation the seed
  // yields.
  const int variation = Animator()->GetInteger(PlayerController::Anim_Property_Dead_Random);
  EXPECT_TRUE(variation >= 0 && variation < 3) << variation;
  EXPECT_TRUE(Animator()->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
  StepSeconds(2.5);
  EXPECT_EQ(FinishPanelsShown(false), 1);
}

TEST_F(PlayerPickups, LeavingADestroyZoneAfterAQuarterSecondKeepsSeven) {
  StartLevel();
  GrowTo(10);
  engine::BoxCollider* zone = Volume("Destroy", {3, 9, 3});
  Enter(zone);
  const double t0 = engine::Time::GameTime();
  // Cubes have gone at about 0, 0.1 and 0.2 s, and the next would go at 0.3 s: 10 - 3 = 7.
  StepUntil(t0, 0.25);
  Leave(zone);
  EXPECT_FALSE(PlayerControllerProbe::IsDestroyZone(*rig.player));
  EXPECT_FALSE(rig.waterParticles->gameObject()->activeSelf());
  // A full second lets the falling cubes settle, and would also show a zone routine still taking
  // cubes after the exit.
  StepSeconds(1.0);
  ASSERT_EQ(Cubes().size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_FLOAT_EQ(Cubes()[i].targetPosition, static_cast<float>(i) + 0.5f) << i;
    EXPECT_NEAR(Stack()[i]->localPosition().y, static_cast<float>(i) + 0.5f, 1e-5f) << i;
  }
  EXPECT_NEAR(rig.holder->localPosition().y, 7.0f, 1e-5f);
  EXPECT_FALSE(PlayerControllerProbe::IsZoneRoutineRunning(*rig.player));
  EXPECT_EQ(game->state, GameState::Playing);
}

// Each kind of zone starts the water particles; leaving it stops them, so
// they do not run on to the end of the level after a hole.
TEST_F(PlayerPickups, WaterParticlesShowOnlyWhileInAnyDestroyZone) {
  StartLevel();
  // Ten cubes are enough for both zones in turn, so a lost level does not interfere with the
  // particles.
  GrowTo(10);
  for (const char* tag : {"Destroy", "DestroyHole"}) {
    engine::BoxCollider* zone = Volume(tag, {3, 9, 3});
    Enter(zone);
    EXPECT_TRUE(rig.waterParticles->gameObject()->activeSelf()) << tag;
    StepSeconds(0.05);
    Leave(zone);
    EXPECT_FALSE(rig.waterParticles->gameObject()->activeSelf()) << tag;
    // Waits past the exit to make sure nothing switches the particles back on later.
    StepSeconds(0.5);
    EXPECT_FALSE(rig.waterParticles->gameObject()->activeSelf()) << tag;
  }
}

TEST_F(PlayerPickups, SecondZoneTakesOverWithItsOwnStep) {
  StartLevel();
  GrowTo(10);
  Enter(Volume("Destroy", {3, 9, 3}));
  const double t0 = engine::Time::GameTime();
  EXPECT_EQ(Cubes().size(), 9u);
  StepUntil(t0, 0.05);
  Enter(Volume("DestroyHole", {3, 9, 3}));
  const double t1 = engine::Time::GameTime();
  EXPECT_EQ(Cubes().size(), 8u);  // one at once
  // The first zone would have taken its next cube at 0.1 s. The count staying at 8 shows its
  // routine was replaced, not left running beside the new one.
  StepUntil(t0, 0.12);
  EXPECT_EQ(Cubes().size(), 8u);  // the first zone's step is gone
  // The hole's step is longer than the first zone's: the next cubes go between 0.14 and 0.17 s
  // after its entry, and again by 0.32 s.
  StepUntil(t1, 0.14);
  EXPECT_EQ(Cubes().size(), 8u);
  StepUntil(t1, 0.17);
  EXPECT_EQ(Cubes().size(), 7u);
  StepUntil(t1, 0.32);
  EXPECT_EQ(Cubes().size(), 6u);
}

// A crash elsewhere while standing in a zone ends the zone's work: the level
// is lost once, and the stack keeps what it had.
TEST_F(PlayerPickups, ZoneStopsOnceTheLevelIsLost) {
  StartLevel();
  GrowTo(5);
  Enter(Volume("Destroy", {3, 9, 3}));
  Enter(Volume("ObstacleSingle", {1, 9, 1}));  // crash
  ASSERT_EQ(game->state, GameState::Finish);
  // Read after the crash instead of being fixed, since the test is about the count no longer
  // changing.
  const size_t left = Cubes().size();
  // Long enough for a running zone to empty the stack at a cube every tenth, and for a second
  // finish panel to appear.
  StepSeconds(3.0);
  EXPECT_EQ(Cubes().size(), left);
  EXPECT_EQ(FinishPanelsShown(false), 1);
  EXPECT_FALSE(PlayerControllerProbe::IsZoneRoutineRunning(*rig.player));
}

// [SECTION] hills and slopes

TEST_F(PlayerPickups, HillWithFiveCubesCarriesTheLastAndDropsItAtTheEnd) {
  StartLevel();
  GrowTo(5);
  std::vector<engine::Transform*> before = Stack();
  const glm::vec3 bottomAt = before[0]->position();
  engine::BoxCollider* hill = Volume("Hill", {3, 9, 3});
  Enter(hill);
  ASSERT_EQ(Cubes().size(), 1u);
  // The top cube is the one carried on, still at its old height of 4.5 although it is now index 0.
  EXPECT_EQ(Stack()[0], before[4]);
  EXPECT_TRUE(NearVec(Stack()[0]->localPosition(), {0, 4.5f, 0}));
  // The four lower cubes are detached but stay active and in place, whereas a destroy zone
  // switches its cubes off.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(before[static_cast<size_t>(i)]->parent(), nullptr) << i;
    EXPECT_TRUE(before[static_cast<size_t>(i)]->gameObject()->activeSelf()) << i;
  }
  EXPECT_TRUE(NearVec(before[0]->position(), bottomAt));
  // With four cubes left behind, the collider rises by 4, from 0.5 to 4.5, to match the carried
  // cube; the skidmarks shift by the same 4.
  EXPECT_FLOAT_EQ(rig.collider->center().y, 4.5f);
  EXPECT_TRUE(NearVec(PlayerControllerProbe::SkidmarkOffset(*rig.player), {0, 4, 0}));
  EXPECT_EQ(game->state, GameState::Playing);

  Leave(hill);
  EXPECT_FLOAT_EQ(rig.collider->center().y, 0.5f);
  EXPECT_TRUE(NearVec(PlayerControllerProbe::SkidmarkOffset(*rig.player), {0, 0, 0}));
  EXPECT_FLOAT_EQ(Cubes()[0].targetPosition, 0.5f);
  // The cube and the holder fall over different times. From frame 16, at 0.25 s, the cube has
  // landed while the holder keeps falling until 0.30 s.
  for (int frame = 1; frame * kStep < 0.3f; ++frame) {
    const float t = frame * kStep;
    EXPECT_NEAR(Stack()[0]->localPosition().y, Tweened(4.5f, 0.5f, 0.25f, t, Ease::OutBounce), 1e-4f) << t;
    EXPECT_NEAR(rig.holder->localPosition().y, Tweened(5.0f, 1.0f, 0.30f, t, Ease::OutBounce), 1e-4f) << t;
    Step();
  }
}

TEST_F(PlayerPickups, HillWithFourCubesIsACrash) {
  StartLevel();
  GrowTo(4);
  Enter(Volume("Hill", {3, 9, 3}));
  EXPECT_EQ(game->state, GameState::Finish);
  // One cube short of the five a hill needs: the level is lost, no cube is left behind and the
  // collider stays down.
  EXPECT_EQ(Cubes().size(), 4u);
  EXPECT_FLOAT_EQ(rig.collider->center().y, 0.5f);
}

TEST_F(PlayerPickups, SlopeLiftsOnlyWhenEnteredNearItsOrigin) {
  StartLevel();
  engine::BoxCollider* far = Volume("Slope", {3, 1, 3});
  // A distance of 1.0 is refused here and 0.7 is accepted below, so the limit lies between the
  // two.
  Enter(far, {0, 0, 1.0f});  // 1.0 from its origin
  EXPECT_FALSE(PlayerControllerProbe::IsOnSlope(*rig.player));
  // 20 steps are about 0.31 s, longer than the 0.2 s lift, so a late lift would show.
  Step(20);
  EXPECT_FLOAT_EQ(rig.player->transform()->localPosition().y, 0.0f);
  // Leaving a slope that never lifted the player must not start a drop either.
  Leave(far);
  Step(10);
  EXPECT_FLOAT_EQ(rig.player->transform()->localPosition().y, 0.0f);

  engine::BoxCollider* near = Volume("Slope", {3, 4, 3});  // tall enough to hold the lifted player
  Enter(near, {0, 0, 0.7f});
  EXPECT_TRUE(PlayerControllerProbe::IsOnSlope(*rig.player));
  EXPECT_NEAR(rig.player->transform()->localPosition().y, Tweened(0, 1.5f, 0.2f, kStep, Ease::OutQuad), 1e-4f);
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(rig.player->transform()->localPosition().y, 1.5f);
  // Here the slope is moved away from the player, and the next step notices the exit and starts
  // the 0.1 s drop.
  near->transform()->SetPosition(near->transform()->position() + glm::vec3(0, 0, 40));
  Step();
  EXPECT_FALSE(PlayerControllerProbe::IsOnSlope(*rig.player));
  EXPECT_NEAR(rig.player->transform()->localPosition().y, Tweened(1.5f, 0, 0.1f, kStep, Ease::OutQuad), 1e-4f);
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(rig.player->transform()->localPosition().y, 0.0f);
}

// [SECTION] dispatch

TEST_F(PlayerPickups, OtherTagsDoNothing) {
  StartLevel();
  // The lower-case "cube" shows that tags are matched by case.
  for (const char* tag : {"Road", "Turn", "Untagged", "cube"}) Enter(Volume(tag));
  EXPECT_EQ(Cubes().size(), 1u);
  EXPECT_EQ(rig.player->CoinCollected(), 0);
  EXPECT_EQ(game->state, GameState::Playing);
  EXPECT_TRUE(engine::AudioSystem::Current().history().empty());
}

// A level lost in the middle of a turn: the retry's follower starts from the
// path's beginning, and its turn is a full quarter turn.
TEST_F(PlayerPickups, RetryAfterALossInATurnStartsClean) {
  std::vector<engine::Ref<engine::Transform>> path;
  auto point = [&](glm::vec3 at) {
    auto* object = engine::GameObject::Create("Waypoint");
    object->transform()->SetPosition(at);
    path.emplace_back(object->transform());
    return object->transform();
  };
  point({0, 0, 0});
  engine::Transform* turn = point({0, 0, 5});
  // The pivot lies 5 units to the left of the turn, at (-5, 0, 5), so the quarter circle runs from
  // (0, 0, 5) to (-5, 0, 10) and leaves heading along -x.
  engine::GameObject::Create("Pivot", turn)->transform()->SetLocalPosition({-5, 0, 0});
  point({-15, 0, 10});  // 10 units along the new direction, as the builder places it
  point({-25, 0, 10});
  rig.player->SetPath(path);

  StartLevel();
  rig.follower->isMoving = true;
  StepSeconds(0.5);  // 5 units straight, then into the turn
  const float turned = rig.follower->transform()->eulerAngles().y;
  // A left turn takes the heading from 360 down to 270 degrees; strictly between the two means the
  // loss comes in mid-turn.
  ASSERT_GT(turned, 271.0f);
  ASSERT_LT(turned, 359.0f);
  Enter(Volume("Hill", {3, 9, 3}));  // one cube: the crash
  ASSERT_EQ(game->state, GameState::Finish);

  InFrame([&] {
    ClearLevel();
    rig.player->ResetState();
    game->state = GameState::None;
  });
  EXPECT_TRUE(NearVec(rig.follower->transform()->position(), {0, 0, 0}));
  EXPECT_TRUE(NearVec(rig.player->transform()->position(), {0, 0, 0}));
  // The press starts the retry, this time without setting isMoving by hand.
  fingers.Press(0, {270, 200});
  Step();
  StepSeconds(1.2);
  // A heading kept from the lost run would end the turn off -x, and an unfinished path state would
  // leave the follower off the line z = 10.
  EXPECT_TRUE(NearVec(rig.follower->transform()->forward(), {-1, 0, 0}, 1e-3f));
  EXPECT_NEAR(rig.follower->transform()->position().z, 10.0f, 1e-3f);
}

}  // namespace
