// The player controller's set-up and reset, steering, the trail and idle
// variation, its public operations and the victory at the end of the path.
#include "game/player/player_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/time.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_objects.h"
#include "tests/game/player/player_fixture.h"

namespace {

using halvick::test::NearVec;
using halvick::test::PlayerTest;

using PlayerControllerTest = PlayerTest;

// [SECTION] set-up and reset

TEST_F(PlayerControllerTest, StartsWithOneCubeTheCharacterAndATrail) {
  // The smallest stack: a cube of height 1 has its centre at 0.5, and the character's holder
  // stands on top of it at 1.
  ASSERT_EQ(Cubes().size(), 1u);
  EXPECT_FLOAT_EQ(Cubes()[0].targetPosition, 0.5f);
  engine::Transform* cube = Stack()[0];
  EXPECT_EQ(cube->parent(), rig.player->transform());
  EXPECT_TRUE(NearVec(cube->localPosition(), {0, 0.5f, 0}));
  // The stacked cube's own collider is off, so it causes no contacts itself.
  EXPECT_FALSE(cube->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(NearVec(rig.holder->localPosition(), {0, 1, 0}));
  ASSERT_EQ(rig.holder->childCount(), 1);
  EXPECT_EQ(rig.holder->GetChild(0)->gameObject()->name(), "Character A");
  engine::SkidMarks* trail = PlayerControllerProbe::Skidmark(*rig.player);
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->color(), loader->PlayerData().CubeItems()[0].Color());
  // Rules out that both colours are equal merely because neither was ever set.
  EXPECT_NE(trail->color(), engine::Color::Black());
  // The sensitivity for level 0, in units of sideways movement per pixel dragged.
  EXPECT_FLOAT_EQ(rig.player->speedModifier, 0.015f);
  EXPECT_EQ(rig.player->CoinCollected(), 0);
  EXPECT_EQ(rig.player->CoinMultiplier(), 0);
}

// The save is changed before a second rig is placed, because the settings are read at that rig's
// start-up and the first rig has already read them.
TEST_F(PlayerControllerTest, StartUpReadsTheSensitivityAndTheCharacterOfTheSave) {
  loader->GameSetting().SetIntensity(2);
  loader->PlayerData().SetCurrentCharacter(1);
  halvick::test::PlayerRig second = PlacePlayer();
  Step();
  EXPECT_FLOAT_EQ(second.player->speedModifier, 0.025f);
  ASSERT_EQ(second.holder->childCount(), 1);
  EXPECT_EQ(second.holder->GetChild(0)->gameObject()->name(), "Character B");
  EXPECT_TRUE(NearVec(second.holder->localPosition(), {0, 1, 0}));
}

// A level played into a crash inside a zone, during a slope's lift and a
// boost, with the magnet on: the reset leaves nothing of it.
TEST_F(PlayerControllerTest, ResetStateStartsTheNextLevelClean) {
  // Each event below leaves a different trace behind: counts, timers, a running zone routine, a
  // slope's lift and slope state. The reset is thus tested on all of them together.
  StartLevel();
  GrowTo(6);
  auto* coin = Volume("Coin");
  Enter(coin);
  Enter(Volume("Item"));
  Enter(Volume("SpeedUp"));

  Enter(Volume("Slope"));
  Enter(Volume("Hill", {3, 9, 3}));  // six cubes: four left behind
  Enter(Volume("Destroy", {3, 9, 3}));
  Enter(Volume("ObstacleSingle", {1, 9, 1}));  // crash
  ASSERT_EQ(game->state, GameState::Finish);
  // The rotation, the camera position and the effect are disturbed by hand; otherwise the checks
  // below could pass although the reset never touched them.
  rig.player->transform()->Rotate({0, 30, 0});
  camera->transform()->SetLocalPosition({0, 20, 0});
  rig.effects->PlayVictoryEffect(camera->transform());

  // Everything happens within one frame, so the reset runs while cleared objects are still only
  // marked for destruction. It must not count them as part of the new stack.
  InFrame([&] {  // the retry button: clearing, reset and rebuild in one call
    ClearLevel();
    rig.player->ResetState();
    game->state = GameState::None;
  });

  ASSERT_EQ(Cubes().size(), 1u);
  EXPECT_FLOAT_EQ(Cubes()[0].targetPosition, 0.5f);
  EXPECT_TRUE(NearVec(Stack()[0]->localPosition(), {0, 0.5f, 0}));
  EXPECT_TRUE(NearVec(rig.holder->localPosition(), {0, 1, 0}));
  EXPECT_EQ(rig.player->CoinCollected(), 0);
  EXPECT_EQ(rig.player->CoinMultiplier(), 0);
  EXPECT_TRUE(NearVec(rig.player->transform()->localPosition(), {0, 0, 0}));
  EXPECT_TRUE(NearVec(rig.player->transform()->localEulerAngles(), {0, 0, 0}));
  EXPECT_TRUE(NearVec(rig.follower->transform()->position(), {0, 0, 0}));
  // The collider's centre is back at 0.5, the middle of a single cube.
  EXPECT_FLOAT_EQ(rig.collider->center().y, 0.5f);
  EXPECT_TRUE(NearVec(PlayerControllerProbe::SkidmarkOffset(*rig.player), {0, 0, 0}));
  EXPECT_FALSE(rig.detector->gameObject()->activeSelf());
  EXPECT_FALSE(rig.magnet->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(rig.follower->moveSpeed, Tobrenn::WaypointMove::DEFAULT_SPEED);
  EXPECT_FALSE(rig.speedParticles->gameObject()->activeSelf());
  EXPECT_FALSE(rig.waterParticles->gameObject()->activeSelf());
  EXPECT_FALSE(PlayerControllerProbe::IsDestroyZone(*rig.player));
  EXPECT_FALSE(PlayerControllerProbe::IsOnSlope(*rig.player));
  EXPECT_FALSE(PlayerControllerProbe::IsImpact(*rig.player));
  // A zone routine that kept running would take cubes from the new level's stack.
  EXPECT_FALSE(PlayerControllerProbe::IsZoneRoutineRunning(*rig.player));
  // Pending calls would switch off a magnet or speed-up picked up in the next level.
  EXPECT_FALSE(rig.player->IsInvoking("DisableMagnet"));
  EXPECT_FALSE(rig.player->IsInvoking("StopSpeedUp"));
  EXPECT_EQ(camera->transform()->childCount(), 0);  // the victory effect is gone
  EXPECT_TRUE(NearVec(camera->transform()->localPosition(), {0, 8, -10}));
  EXPECT_TRUE(Animator()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  engine::SkidMarks* trail = PlayerControllerProbe::Skidmark(*rig.player);
  ASSERT_NE(trail, nullptr);
  // The trail has no marks and is the only one in the scene, so the old level's trail was not left
  // lying beside it.
  EXPECT_EQ(trail->markCount(), 0);
  std::vector<engine::SkidMarks*> trails;
  engine::FindObjectsOfType(trails);
  EXPECT_EQ(trails.size(), 1u);

  // Nothing of the old level acts later: no zone takes the new cube, and
  // the old power-up endings never come.
  StepSeconds(4.0);
  // Four seconds give a leftover routine or timer time to act; losing the single cube would show
  // it.
  EXPECT_EQ(Cubes().size(), 1u);
  EXPECT_FLOAT_EQ(rig.player->transform()->localPosition().y, 0.0f);
  // The one panel is from the crash before the reset. A second would mean the old level had failed
  // again.
  EXPECT_EQ(FinishPanelsShown(false), 1);
}

// [SECTION] steering

TEST_F(PlayerControllerTest, DragSteersByTheSensitivityUpToTwoUnits) {
  // Drags are in pixels, the results in local x after each drag.
  struct Case {
    const char* name;
    int level;
    float drags[2];
    float after[2];
  };
  // Level 0 moves 0.015 units a pixel: 100 pixels give 1.5, and 100 more would give 3.0 but stop
  // at 2. Level 2 moves 0.025: 40 pixels give 1.0, and -200 would lead to -4.0 but stop at -2.
  const Case cases[] = {
      {"level 0", 0, {100.0f, 100.0f}, {1.5f, 2.0f}},
      {"level 2", 2, {40.0f, -200.0f}, {1.0f, -2.0f}},
  };
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.player->ChangeIntensity(c.level);
    rig.player->transform()->SetLocalPosition({0, 0, 0});
    // The controller keeps its own move vector beside the transform, so both are zeroed. Otherwise
    // a case could start from the x where the last one ended.
    PlayerControllerProbe::SetMoveVector(*rig.player, {0, 0, 0});
    glm::vec2 at{100.0f, 300.0f};
    fingers.Press(0, at);
    // The press gets a frame of its own, so the first drag is measured from a known touch
    // position.
    Step();
    for (int i = 0; i < 2; ++i) {
      at.x += c.drags[i];
      fingers.MoveTo(0, at);
      Step();
      EXPECT_NEAR(rig.player->transform()->localPosition().x, c.after[i], 1e-4f);
    }
    fingers.Release(0, at);
    Step();
  }
  EXPECT_FLOAT_EQ(rig.player->transform()->localPosition().z, 0.0f);
}

// A widget that catches touches over the HUD's bottom-left 400 x 400 canvas units.
engine::RectTransform* WidgetAtTheCorner(engine::Canvas& canvas) {
  engine::RectTransform* widget = engine::CreateUiObject("Button", canvas.GetComponent<engine::RectTransform>());
  // Anchors and pivot share the bottom-left corner, so the widget extends up and right from there
  // and canvas point (200, 200) is its middle.
  widget->SetAnchors({0, 0}, {0, 0});
  widget->SetPivot({0, 0});
  widget->SetAnchoredPosition({0, 0});
  widget->SetSizeDelta({400, 400});
  widget->gameObject()->AddComponent<engine::UiImage>();
  return widget;
}

TEST_F(PlayerControllerTest, TouchesOverWidgetsNeitherStartNorSteer) {
  WidgetAtTheCorner(*hud.canvas);
  // Touches are given in screen pixels, so the canvas point has to be converted first.
  const glm::vec2 over = hud.canvas->CanvasToScreen({200, 200});
  const glm::vec2 clear{400.0f, 300.0f};
  Step();

  fingers.Press(0, over);
  Step();
  fingers.Release(0, over);
  Step();
  EXPECT_EQ(game->state, GameState::None);
  EXPECT_TRUE(hud.guidePanel->gameObject()->activeSelf());

  fingers.Press(0, clear);
  Step();
  EXPECT_EQ(game->state, GameState::Playing);
  EXPECT_TRUE(rig.follower->isMoving);
  EXPECT_FALSE(hud.guidePanel->gameObject()->activeSelf());
  // With the follower stopped, only steering can move the player in the rest of the test.
  rig.follower->isMoving = false;

  // One finger drags from clear ground over the widget and back.
  fingers.MoveTo(0, clear + glm::vec2(20, 0));
  Step();
  // 20 pixels at 0.015 give 0.3.
  EXPECT_NEAR(rig.player->transform()->localPosition().x, 0.3f, 1e-4f);
  fingers.MoveTo(0, over);
  Step();
  // Movement that arrives over the widget is ignored, though the finger first went down on clear
  // ground.
  EXPECT_NEAR(rig.player->transform()->localPosition().x, 0.3f, 1e-4f);
  fingers.MoveTo(0, clear);
  Step();
  // The drag back is measured from the touch's last place over the widget, which is a long way to
  // the right and reaches the limit of 2. Measured from where it left clear ground, at x 420, it
  // would be 20 pixels to the left and give 0.
  EXPECT_NEAR(rig.player->transform()->localPosition().x, 2.0f, 1e-4f);
}

// A quick tap goes down and up between two frames: a button under it takes
// it as a click, and on clear ground it starts the level.
TEST_F(PlayerControllerTest, ATapWithinOneFrameClicksAButtonOrStartsTheLevel) {
  int clicks = 0;
  WidgetAtTheCorner(*hud.canvas)->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  const glm::vec2 over = hud.canvas->CanvasToScreen({200, 200});
  const glm::vec2 clear{400.0f, 300.0f};
  Step();

  // No frame runs between press and release, so both reach the game in the same frame. Code that
  // looks only at fingers still down would miss the tap.
  fingers.Press(0, over);
  fingers.Release(0, over);
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(game->state, GameState::None);

  fingers.Press(0, clear);
  fingers.Release(0, clear);
  Step();
  EXPECT_EQ(game->state, GameState::Playing);
  EXPECT_TRUE(rig.follower->isMoving);
  EXPECT_FALSE(hud.guidePanel->gameObject()->activeSelf());
  // The tap on clear ground starts the level without reaching the button.
  EXPECT_EQ(clicks, 1);
}

// Two fingers are down at once: the second neither restarts the follower nor adds to the steering.
TEST_F(PlayerControllerTest, OnlyTheFirstTouchSteersAndASecondStartsNothing) {
  StartLevel();
  rig.player->transform()->SetLocalPosition({0, 0, 0});
  fingers.Press(0, {100, 300});
  Step();
  fingers.Press(1, {300, 300});  // a second finger while playing
  Step();
  EXPECT_EQ(game->state, GameState::Playing);
  // StartLevel leaves the follower standing, so a second start would show here as movement.
  EXPECT_FALSE(rig.follower->isMoving);  // not started again
  fingers.MoveTo(1, {400, 300});
  Step();
  EXPECT_FLOAT_EQ(rig.player->transform()->localPosition().x, 0.0f);
  fingers.MoveTo(0, {140, 300});
  Step();
  // 40 pixels of the first finger give 0.6, with nothing added from the second finger's 100.
  EXPECT_NEAR(rig.player->transform()->localPosition().x, 0.6f, 1e-4f);
}

// Steering changes x alone and leaves the height that a slope has given the player.
TEST_F(PlayerControllerTest, SteeringKeepsASlopesLiftAndWaitsForPlay) {
  fingers.Press(0, {100, 300});
  Step();
  rig.follower->isMoving = false;
  // The finger stays down while play is suspended, which tests that its movement in the meantime
  // is dropped.
  game->state = GameState::None;  // the menu again: drags do nothing
  fingers.MoveTo(0, {200, 300});
  Step();
  EXPECT_FLOAT_EQ(rig.player->transform()->localPosition().x, 0.0f);
  game->state = GameState::Playing;
  rig.player->transform()->SetLocalPosition({0, 1.5f, 0});
  fingers.MoveTo(0, {300, 300});
  Step();
  // Only the last 100 pixels count, giving 1.5. Had the drag from the menu been saved up, x would
  // have reached the limit of 2.
  EXPECT_TRUE(NearVec(rig.player->transform()->localPosition(), {1.5f, 1.5f, 0}));
}

// [SECTION] trail and idle variation

TEST_F(PlayerControllerTest, TrailIsLaidEveryHalfUnitOnlyDuringPlay) {
  engine::SkidMarks* trail = PlayerControllerProbe::Skidmark(*rig.player);
  // The follower moves by itself here, which shows that movement without the playing state lays no
  // marks.
  rig.follower->StartMove();  // moving, but the level has not started
  StepSeconds(0.5);
  EXPECT_EQ(trail->markCount(), 0);
  rig.follower->Reset();

  StartLevel();
  // Moves the follower by an exact distance, carrying the player along, so the spacing can be
  // tested without depending on speed.
  auto forward = [&](float distance) {
    rig.follower->transform()->SetPosition(rig.follower->transform()->position() + glm::vec3(0, 0, distance));
    Step();
  };
  forward(1.0f);
  // The count is taken as a baseline, since how many marks one long step lays is not the point
  // here.
  const int before = trail->markCount();
  EXPECT_GE(before, 1);
  forward(0.4f);
  Step();
  EXPECT_EQ(trail->markCount(), before);  // 0.4 units: too short
  forward(0.1f);
  // The distance is measured from the last mark, not from frame to frame: 0.4 and 0.1 together
  // reach 0.5, though neither does alone.
  EXPECT_EQ(trail->markCount(), before + 1);
  // Marks are appended, so the old count is the index of the new one.
  const glm::vec3 laid = trail->marks()[static_cast<size_t>(before)].position;
  EXPECT_TRUE(NearVec(laid, PlayerPosition() + glm::vec3(0, engine::SkidMarks::kLift, 0)));

  game->FinishGame(false);
  rig.follower->transform()->SetPosition(rig.follower->transform()->position() + glm::vec3(0, 0, 3.0f));
  Step(3);
  // Three units would be enough for a mark, but the level is over.
  EXPECT_EQ(trail->markCount(), before + 1);
}

TEST_F(PlayerControllerTest, IdleVariationEveryTenSecondsOfPlay) {
  const int32_t idle = PlayerController::Anim_Property_Idle;
  // Twice the interval, so a timer that also ran in the menu would have chosen a variation by now.
  StepSeconds(20.0);  // the menu: no variation
  EXPECT_EQ(Animator()->GetInteger(idle), -1);
  StartLevel();
  const double start = engine::Time::GameTime();
  std::vector<double> times;
  while (engine::Time::GameTime() - start < 35.0) {
    Step();
    const int value = Animator()->GetInteger(idle);
    if (value == -1) continue;
    EXPECT_TRUE(value == 0 || value == 1) << value;
    times.push_back(engine::Time::GameTime() - start);
    // Without this the number would stay set and the same variation would be recorded in every
    // following frame.
    Animator()->SetInteger(idle, -1);  // as the variation state's exit hook does
  }
  // 35 seconds have room for variations at 10, 20 and 30. The tolerance of two frames allows for
  // the frame in which a timer comes due, but would expose a drift that grows.
  ASSERT_EQ(times.size(), 3u);
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 10.0 * static_cast<double>(i + 1), 2 * kStep) << i;
}

// [SECTION] operations

TEST_F(PlayerControllerTest, CoinMultiplierFromTheStepsEntered) {
  // Pairs of steps entered and multiplier. Step 1 gives 1, and after it the tested counts up to 11
  // give one less than the steps: 5 gives 4. At 12 the value jumps to the full 12 and stays there,
  // so 13 still gives 12.
  const int expected[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {5, 4}, {11, 10}, {12, 12}, {13, 12}};
  for (const auto& e : expected) {
    PlayerControllerProbe::SetCounts(*rig.player, 0, e[0]);
    EXPECT_EQ(rig.player->CoinMultiplier(), e[1]) << e[0];
  }
}

TEST_F(PlayerControllerTest, SetPathHandsTheWaypointsToTheFollower) {
  auto* a = engine::GameObject::Create("A")->transform();
  auto* b = engine::GameObject::Create("B")->transform();
  rig.player->SetPath({a, b});
  ASSERT_EQ(rig.follower->waypoints.size(), 2u);
  EXPECT_EQ(rig.follower->waypoints[1], b);
}

// The preview object itself becomes the character; no copy is made.
TEST_F(PlayerControllerTest, ChangeCharacterTakesOverTheShopsPreview) {
  engine::GameObject* old = rig.holder->GetChild(0)->gameObject();
  auto* preview = engine::GameObject::Create("Preview");
  // Moved and turned on purpose, so the zeros below show that the takeover resets the local
  // placement.
  preview->transform()->SetPosition({5, 5, 5});
  preview->transform()->SetEulerAngles({0, 90, 0});
  auto* animator = preview->AddComponent<engine::Animator>();
  rig.player->ChangeCharacter(preview);
  // No frame runs in this test, so the old character still exists and only its pending destruction
  // can be checked.
  EXPECT_TRUE(old->IsDestroyRequested());
  EXPECT_EQ(preview->transform()->parent(), rig.holder);
  EXPECT_TRUE(NearVec(preview->transform()->localPosition(), {0, 0, 0}));
  EXPECT_TRUE(NearVec(preview->transform()->localEulerAngles(), {0, 0, 0}));
  // Later triggers must go to the new figure's animator, as the old one is about to disappear.
  EXPECT_EQ(Animator(), animator);
}

TEST_F(PlayerControllerTest, ChangeCubeReskinsTheStackAndRecoloursTheTrail) {
  StartLevel();
  // The stack then holds the starting cube and two picked up in play, and the new skin has to
  // reach all three.
  Enter(Volume("Cube", {1, 2, 1}));  // a pile: two cubes from the factory
  auto skin = engine::Material::Create("Skin", engine::ShaderKind::Lit, engine::Color::White());
  rig.player->ChangeCube(skin, engine::Color::Gray());
  ASSERT_EQ(Cubes().size(), 3u);
  for (engine::Transform* cube : Stack()) EXPECT_EQ(cube->GetComponent<engine::MeshRenderer>()->sharedMaterial(), skin);
  EXPECT_EQ(PlayerControllerProbe::Skidmark(*rig.player)->color(), engine::Color::Gray());
}

// [SECTION] victory at the end of the path

TEST_F(PlayerControllerTest, EndOfThePathIsTheVictory) {
  StartLevel();
  // StartLevel does not set the follower moving, so the test does it in order to reach the end of
  // the path.
  rig.follower->isMoving = true;
  rig.follower->transform()->SetPosition({0, 0, 999.9f});  // a step from the last waypoint
  StepSeconds(0.1);
  EXPECT_EQ(game->state, GameState::Finish);
  EXPECT_TRUE(game->IsWin());
  // Progress is brought to exactly full, even though the follower was moved here by hand and did
  // not run the path.
  EXPECT_FLOAT_EQ(hud.completePercent->value(), 1.0f);
  ASSERT_EQ(camera->transform()->childCount(), 1);
  engine::Transform* effect = camera->transform()->GetChild(0);
  EXPECT_EQ(effect->gameObject()->name(), "Victory");
  // The effect hangs from the camera, so it stays in view at a fixed offset of 1 up and 2 forward.
  EXPECT_TRUE(NearVec(effect->localPosition(), {0, 1, 2}));
  // The animator gets one more frame to take up the victory before its state is read.
  Step();
  EXPECT_TRUE(Animator()->GetCurrentAnimatorStateInfo(0).IsName("Win"));
}

}  // namespace
