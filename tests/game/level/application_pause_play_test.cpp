// Losing focus in the middle of a level: the progress is saved, nothing of
// the level moves however long the pause lasts, and after the resume the
// level goes on exactly as if there had been no pause (fixed step, fixed seed).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"
#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "engine/resource/resources.h"
#include "engine/text/localization.h"
#include "game/game_bootstrap.h"
#include "game/level/game_controller.h"
#include "game/level/waypoint_move.h"
#include "game/player/player_controller.h"
#include "tests/game/player/player_controller_probe.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kPlayFrames = 180;    // three seconds of play before and after the pause
constexpr int kPausedFrames = 900;  // fifteen seconds away from the game

struct Snapshot {
  glm::vec3 carrier{0.0f};
  glm::vec3 player{0.0f};
  int cubes = 0;
  int coins = 0;
  GameState state = GameState::None;
  double gameTime = 0.0;
  bool operator==(const Snapshot&) const = default;
  friend void PrintTo(const Snapshot& s, std::ostream* out) {
    *out << "carrier (" << s.carrier.x << ", " << s.carrier.y << ", " << s.carrier.z << "), player x " << s.player.x
         << ", " << s.cubes << " cubes, " << s.coins << " coins, state " << static_cast<int>(s.state) << ", at "
         << s.gameTime << " s";
  }
};

// One run of level 1, started by a tap and not steered, in an engine of its own.
class LevelRun {
 public:
  LevelRun() {
    engine::Application::Configure({"com.test.halvick", "1.0", "halvick-test", data_.Path()});
    engine::Preferences::Open(data_.Path());
    engine::Input::System().SetSource(&finger_);
    halvick::GameStartOptions options;
    options.contentDirectory = HALVICK_CONTENT_DIR;
    options.language = "en";
    started_ = halvick::StartGame(options);
    engine_.Step();
    finger_.Press(0, {270.0f, 400.0f});
    finger_.Release(0, {270.0f, 400.0f});
  }
  ~LevelRun() { engine::Input::System().SetSource(nullptr); }

  bool started() const { return started_ && GameController::Instance() != nullptr; }
  void Step(int frames) { engine_.StepFrames(frames); }

  Snapshot Take() const {
    GameController* game = GameController::Instance();
    PlayerController* player = game->player.get();
    return {player->waypointMove->transform()->position(), player->transform()->position(), static_cast<int>(PlayerControllerProbe::Cubes(*player).size()),
            player->CoinCollected(), game->state, engine::Time::GameTime()};
  }
  engine::Engine& engine() { return engine_; }
  std::filesystem::path saveFile() const { return data_.Path() / "data.dat"; }

 private:
  halvick::test::TempDir data_;
  engine::Engine engine_{engine::Engine::Options{}};
  engine::ScriptedInput finger_;
  bool started_ = false;
};

TEST(ApplicationPausePlay, APausedLevelStandsStillAndGoesOnAsIfNeverPaused) {
  Snapshot straight;
  {
    LevelRun run;
    ASSERT_TRUE(run.started());
    run.Step(2 * kPlayFrames);
    straight = run.Take();
  }
  ASSERT_EQ(straight.state, GameState::Playing) << "the level must still be running to show the pause";

  LevelRun run;
  ASSERT_TRUE(run.started());
  run.Step(kPlayFrames);
  const Snapshot before = run.Take();
  ASSERT_EQ(before.state, GameState::Playing);

  run.engine().SendApplicationPause(true);
  EXPECT_TRUE(std::filesystem::is_regular_file(run.saveFile())) << "the pause saves";
  run.Step(kPausedFrames);
  EXPECT_EQ(run.Take(), before);
  run.engine().SendApplicationPause(false);

  run.Step(kPlayFrames);
  const Snapshot after = run.Take();
  EXPECT_NE(after.carrier, before.carrier);
  EXPECT_EQ(after, straight);
}

}  // namespace
