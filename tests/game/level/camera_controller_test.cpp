// The main camera's controller: pose kept before the first frame, restored by
// Reset, and the orbit about the follow target after a won level only.
#include "game/level/camera_controller.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/input/screen.h"
#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera.h"
#include "game/data/database_loader.h"
#include "game/level/game_controller.h"
#include "tests/game/level/level_content_fixture.h"
#include "tests/support/catalogue.h"
#include "tests/support/platform_fixture.h"

namespace {

constexpr int kFramesPerQuarterTurn = 270;  // 90 degrees at 20 degrees a second, 60 frames a second

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_LT(glm::distance(actual, expected), 1e-3f) << actual.x << ", " << actual.y << ", " << actual.z;
}

class CameraControllerTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    levels_.Use();
    levels_.WriteLevels(2);

    testing_support::PlaceLoader();

    game_ = engine::GameObject::Create("GameController")->AddComponent<GameController>();

    // The camera hangs under a carrier away from the origin; the player stands ahead of it.
    auto* carrier = engine::GameObject::Create("Carrier");
    carrier->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    auto* target = engine::GameObject::Create("Player", carrier->transform());
    target->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto* cameraObject = engine::GameObject::Create("Main Camera", carrier->transform());
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform()->SetLocalPosition({0.0f, 4.0f, -6.0f});
    cameraObject->transform()->SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    camera_ = cameraObject->AddComponent<CameraController>();
    camera_->followTarget = target->transform();
    Step();
    game_->StartGame();
  }
  engine::Transform& Cam() { return *camera_->transform(); }

  halvick::test::LevelContentFolder levels_;
  GameController* game_ = nullptr;
  CameraController* camera_ = nullptr;
};

TEST_F(CameraControllerTest, KeepsItsPoseAndDoesNotMoveDuringPlay) {
  EXPECT_FLOAT_EQ(camera_->rotateSpeed, 20.0f);
  ExpectNear(camera_->OriginalPosition(), {0.0f, 4.0f, -6.0f});
  ExpectNear(camera_->OriginalRotation(), {20.0f, 0.0f, 0.0f});
  Step(120);
  ExpectNear(Cam().position(), {3.0f, 4.0f, -6.0f});
}

TEST_F(CameraControllerTest, OrbitsTheTargetAtTwentyDegreesASecondAfterAWin) {
  game_->FinishGame(true);
  Step(kFramesPerQuarterTurn);
  // A positive turn about the up axis takes the camera from behind the target (-Z) to its -X side.
  ExpectNear(Cam().position(), {-3.0f, 4.0f, 0.0f});
  ExpectNear(Cam().eulerAngles(), {20.0f, 90.0f, 0.0f});
  Step(kFramesPerQuarterTurn);
  ExpectNear(Cam().position(), {3.0f, 4.0f, 6.0f});
  Step(2 * kFramesPerQuarterTurn);  // a full circle in 18 seconds
  ExpectNear(Cam().position(), {3.0f, 4.0f, -6.0f});
  ExpectNear(Cam().localPosition(), {0.0f, 4.0f, -6.0f});
}

TEST_F(CameraControllerTest, StaysStillAfterALoss) {
  game_->FinishGame(false);
  Step(4 * kFramesPerQuarterTurn);
  ExpectNear(Cam().position(), {3.0f, 4.0f, -6.0f});
  ExpectNear(Cam().eulerAngles(), {20.0f, 0.0f, 0.0f});
}

TEST_F(CameraControllerTest, ResetPutsBackThePoseTakenBeforeTheFirstFrame) {
  game_->FinishGame(true);
  Step(100);
  ASSERT_GT(glm::distance(Cam().localPosition(), glm::vec3(0.0f, 4.0f, -6.0f)), 1.0f);
  game_->PlayAgain();  // state None: the orbit stops
  camera_->Reset();
  Step(60);
  ExpectNear(Cam().localPosition(), {0.0f, 4.0f, -6.0f});
  ExpectNear(Cam().localEulerAngles(), {20.0f, 0.0f, 0.0f});
}

// The rider's head and feet as shares of the picture's height from its bottom edge.
struct Framing {
  float head;
  float feet;
};

class CameraFramingTest : public CameraControllerTest {
 protected:
  void SetUp() override {
    CameraControllerTest::SetUp();
    // The shipped camera's pose and lens, and the rider's feet on the column.
    Cam().SetLocalPosition({0.0f, 8.5f, -9.0f});
    Cam().SetLocalEulerAngles({32.0f, 0.0f, 0.0f});
    Cam().GetComponent<engine::Camera>()->fieldOfView = 55.0f;
    camera_->Start();  // takes this pose as its own
    feet_ = engine::GameObject::Create("CharacterHolder", camera_->followTarget->parent())->transform();
    camera_->rider = feet_;
    Column(1);
  }
  void Column(int cubes) { feet_->SetLocalPosition({0.0f, static_cast<float>(cubes), 0.0f}); }
  Framing Now() const {
    const auto* lens = camera_->GetComponent<engine::Camera>();
    const float h = static_cast<float>(engine::Screen::height());
    return {lens->WorldToScreenPoint(feet_->position() + glm::vec3(0, camera_->riderHeight, 0)).y / h,
            lens->WorldToScreenPoint(feet_->position()).y / h};
  }
  engine::Transform* feet_ = nullptr;
};

// However tall the column grows, and on every frame while the camera eases
// back, the head stays under the headroom and the feet in the picture.
TEST_F(CameraFramingTest, EasesBackAsTheColumnGrowsUpToTheTallest) {
  float lastPullBack = 0.0f;
  for (int cubes : {1, 3, 6, 9, 14, 20, 26, 32}) {
    Column(cubes);
    for (int frame = 0; frame < 120; ++frame) {
      Step();
      const Framing f = Now();
      ASSERT_LE(f.head, camera_->headroom + 1e-3f) << cubes << " cubes, frame " << frame;
      ASSERT_GT(f.feet, 0.0f) << cubes << " cubes, frame " << frame;
    }
    EXPECT_GE(camera_->PullBack(), lastPullBack) << cubes;
    lastPullBack = camera_->PullBack();
    // Straight back along the view: the camera still looks the same way.
    ExpectNear(Cam().localEulerAngles(), {32.0f, 0.0f, 0.0f});
  }
  EXPECT_FLOAT_EQ(Cam().localPosition().x, 0.0f);
  EXPECT_GT(Cam().localPosition().y, 8.5f);
  EXPECT_LT(Cam().localPosition().z, -9.0f);

  // A short column again: the camera comes back in, to its starting pose.
  Column(1);
  Step(600);
  EXPECT_NEAR(camera_->PullBack(), 0.0f, 1e-3f);
  ExpectNear(Cam().localPosition(), {0.0f, 8.5f, -9.0f});
}

TEST_F(CameraFramingTest, HoldsOnTheBonusStepsAndResetsWithTheLevel) {
  Column(12);
  Step(120);
  const glm::vec3 held = Cam().localPosition();
  ASSERT_GT(camera_->PullBack(), 0.0f);
  camera_->HoldFraming();
  Column(4);  // steps take the cubes; the steps' own rise is not undone
  Step(120);
  ExpectNear(Cam().localPosition(), held);
  camera_->Reset();
  EXPECT_FLOAT_EQ(camera_->PullBack(), 0.0f);
  ExpectNear(Cam().localPosition(), {0.0f, 8.5f, -9.0f});
  Step(30);  // the hold ended with the level: a tall column is framed again
  EXPECT_GT(camera_->PullBack(), 0.0f);
}

}  // namespace
