// The game started as the app starts it, headless: the shipped content, the
// play scene, every level built and the path followed to its end, in
// fixed-step game time with the engine's fixed seed.
#include "game/game_bootstrap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/application.h"
#include "engine/platform/recording_vibrator.h"
#include "engine/platform/vibration.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera.h"
#include "engine/resource/resources.h"
#include "engine/scene/scene_queries.h"
#include "engine/text/localization.h"
#include "game/level/game_controller.h"
#include "game/level/object_pooler.h"
#include "game/level/waypoint_move.h"
#include "game/player/player_controller.h"
#include "tests/support/shipped_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class GameBootstrapTest : public testing_support::ShippedGameTest {
 protected:

  // Starts the game and runs the controller's start-up.
  GameController* Start() {
    halvick::GameStartOptions options;
    options.contentDirectory = HALVICK_CONTENT_DIR;
    options.language = "en";
    EXPECT_TRUE(halvick::StartGame(options));
    Step();
    return GameController::Instance();
  }

  // The path of the current build, as the player hands it to its follower:
  // the waypoints made last, the earlier builds' ones being destroyed.
  static std::vector<engine::Ref<engine::Transform>> BuiltPath(GameController& controller) {
    std::vector<engine::Ref<engine::Transform>> path;
    for (const auto& child : controller.waypointGroup->gameObject()->children()) {
      path.emplace_back(child->transform());
    }
    return path;
  }

  // Plays the built level by the path alone; true when the follower passed
  // its last waypoint within the frame limit.
  bool FollowPath(GameController& controller, Tobrenn::WaypointMove& follower, int limit = 4000) {
    follower.Waypoints(BuiltPath(controller));
    // The path alone: the player's trigger stays out, so nothing on the road ends the level.
    if (auto* collider = controller.player->GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
    controller.StartGame();
    follower.StartMove();
    for (int frame = 0; frame < limit; ++frame) {
      Step();
      if (!follower.isMoving) return true;
    }
    return false;
  }

};

TEST_F(GameBootstrapTest, PlaySceneLoadsAndBuildsTheFirstLevelWithoutErrors) {
  engine::LogCapture log;
  GameController* controller = Start();
  ASSERT_NE(controller, nullptr);
  Step(120);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Messages().empty() ? "" : log.Messages()[0].text);
  EXPECT_FALSE(controller->IsContentMissing());
  EXPECT_EQ(controller->CurrentLevel(), 1);
  EXPECT_EQ(controller->state, GameState::None);
  // Level 1 (steering: coins, two cubes, no obstacles): six road pieces and the destination segment;
  // its path has the waypoints "1", two turns with the ones after them,
  // "Destination", "Bonus".
  EXPECT_EQ(controller->roadGroup->gameObject()->children().size(), 7u);
  EXPECT_EQ(BuiltPath(*controller).size(), 7u);
  EXPECT_TRUE(controller->obstacleGroup->gameObject()->children().empty());
  EXPECT_FALSE(controller->cubeGroup->gameObject()->children().empty());
  EXPECT_FALSE(controller->coinGroup->gameObject()->children().empty());
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(engine::Camera::main()->gameObject()->parent()->name(), "Path");
}

TEST_F(GameBootstrapTest, EveryLevelIsBuiltAndItsPathEndsAtTheBonusWaypoint) {
  engine::LogCapture log;
  GameController* controller = Start();
  ASSERT_NE(controller, nullptr);
  std::vector<Tobrenn::WaypointMove*> followers;
  engine::FindObjectsOfType<Tobrenn::WaypointMove>(followers);
  ASSERT_EQ(followers.size(), 1u);
  Tobrenn::WaypointMove& follower = *followers.front();
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_EQ(controller->CurrentLevel(), level);
    const auto path = BuiltPath(*controller);
    ASSERT_GE(path.size(), 3u);
    const glm::vec3 bonus = path.back()->position();
    ASSERT_TRUE(FollowPath(*controller, follower));
    // The carrier ends on the end of the path, having turned through every
    // quarter turn exactly (a turn off by a degree misses it by metres).
    EXPECT_LT(glm::distance(follower.transform()->position(), bonus), 0.01f);
    controller->PlayNextLevel();
    follower.Reset();
    Step();
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Messages().empty() ? "" : log.Messages()[0].text);
}

TEST_F(GameBootstrapTest, MissingContentFolderOrSceneIsReportedNotACrash) {
  engine::LogCapture log;
  halvick::GameStartOptions options;
  options.contentDirectory = data_.Path() / "no content here";
  EXPECT_FALSE(halvick::StartGame(options));
  EXPECT_TRUE(log.Contains("no content here"));

  options.contentDirectory = HALVICK_CONTENT_DIR;
  options.scene = "NoSuchScene";
  EXPECT_FALSE(halvick::StartGame(options));
  EXPECT_TRUE(log.Contains("NoSuchScene"));
}

}  // namespace
