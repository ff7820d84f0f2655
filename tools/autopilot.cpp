// halvick_autopilot: plays shipped levels headless, at the fixed step, with the
// autopilot's scripted finger, and prints each level's outcome, coins,
// multiplier and time. Exits with 1 when a level was not won.
//
//   halvick_autopilot [--level N | --levels A-B] [--runs N] [--seed S] [--content DIR] [--check-framing]
//                     [--verbose]
// With --check-framing every play frame also has the rider's head and feet
// inside the picture and below the HUD (a run where they leave it fails).
// With --runs N it plays N levels in a row through the finish panel, as a
// player would: Next after a win, Retry after a loss (tapped with the finger),
// opening boxes of the gift panel and closing it and the full-screen ads that
// come between; it then also prints the world each level is built in and what
// came up between levels.
//
// The run starts from the loading scene, as the game does, and keeps its save
// data and preferences in a fresh temporary folder (tools/headless_game.h).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_queries.h"
#include "game/autopilot/autopilot.h"
#include "game/autopilot/autoplay_session.h"
#include "game/autopilot/run_observer.h"
#include "game/level/game_controller.h"
#include "tools/headless_game.h"
#include "tools/tool_options.h"
#include "tools/rider_framing.h"


namespace {

constexpr double kLevelTimeLimit = 180.0;   // seconds of game time before a level counts as stuck
constexpr double kPanelWait = 2.5;          // the finish panel shows 2.0 s after the end

struct Options : tools::LevelRunOptions {
  int runs = 0;  // 0: each level of first..last once; else this many levels through the finish panel
  bool blind = false;  // never steer (levels get lost: tries the retry path)
  bool checkFraming = false;  // the rider in the picture in every play frame
};

// The finish panel's buttons have grown in by then (retry: 0.75 s + 2.0 s + 0.75 s).
constexpr double kButtonsGrown = 3.6;

constexpr int kClickFrames = 30;        // a button's squash before its click (0.2 s), with room
constexpr int kGiftPanelFrames = 1200;  // 20 s for the gift panel's boxes and its close button

void Tap(engine::Engine& engine, engine::ScriptedInput& finger, glm::vec2 point, long long& frames) {
  finger.Press(autopilot::AutoplaySession::kFinger, point);
  engine.Step();
  finger.Release(autopilot::AutoplaySession::kFinger, point);
  engine.Step();
  frames += 2;
}

// Taps the finish panel's next (after a win) or retry button with the finger,
// as a player would. False when the button is not on screen.
bool TapFinishButton(engine::Engine& engine, engine::ScriptedInput& finger, bool won, const GameController& game,
                     long long& frames) {
  // A gift panel over the finish panel first: three boxes, then its close button.
  for (int frame = 0; autopilot::GiftPanelShown() && frame < kGiftPanelFrames; ++frame) {
    if (const std::optional<glm::vec2> point = autopilot::GiftPanelTapPoint()) {
      Tap(engine, finger, *point, frames);
      for (int k = 0; k < kClickFrames; ++k, ++frames) engine.Step();
    }
    engine.Step();
    ++frames;
  }
  const std::optional<glm::vec2> centre = autopilot::FinishButtonCentre(won);
  if (!centre) return false;
  Tap(engine, finger, *centre, frames);
  // The button squashes before it clicks.
  for (int k = 0; k < kClickFrames && game.state != GameState::None; ++k, ++frames) engine.Step();
  return true;
}

int Usage(const char* error) {
  if (error != nullptr) std::fprintf(stderr, "halvick_autopilot: %s\n", error);
  std::fputs("usage: halvick_autopilot [--level N | --levels A-B] [--runs N] [--blind] [--seed S] [--content DIR]"
             " [--check-framing] [--verbose]\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "halvick_autopilot: %s needs a value\n", name);
        return nullptr;
      }
      return argv[++i];
    };
    long long n = 0;
    std::string error;
    if (arg == "--help" || arg == "-h") return Usage(nullptr);
    const tools::OptionRead read = tools::ReadLevelRunOption(argc, argv, i, o, error);
    if (read == tools::OptionRead::Bad) return Usage(error.c_str());
    if (read == tools::OptionRead::Read) continue;
    if (arg == "--level") {
      const char* v = value("--level");
      if (v == nullptr || !tools::ParseInt(v, n) || n < 1) return Usage("--level takes a level number from 1");
      o.first = o.last = static_cast<int>(n);
    } else if (arg == "--blind") {
      o.blind = true;
    } else if (arg == "--check-framing") {
      o.checkFraming = true;
    } else if (arg == "--runs") {
      const char* v = value("--runs");
      if (v == nullptr || !tools::ParseInt(v, n) || n < 1) return Usage("--runs takes a number of levels from 1");
      o.runs = static_cast<int>(n);
    } else {
      return Usage(("unknown argument '" + arg + "'").c_str());
    }
  }
  if (!tools::ChooseLevels("halvick_autopilot", o.content, o.last)) return 2;

  tools::HeadlessGame headless;
  if (!headless.Start({o.content, o.seed, o.first, o.verbose, "autopilot"})) return 2;
  engine::Engine& engine = headless.engine();
  engine::ScriptedInput& finger = headless.finger();
  const engine::Engine::Options& eo = engine.options();
  GameController* game = headless.game();

  autopilot::PlannerSettings planner;
  if (o.blind) planner.maxLateral = 0.0f;
  autopilot::Autopilot pilot(finger, planner);
  int lost = 0;
  long long frames = 0;
  double busiest = 0.0;
  int busiestLevel = 0;
  double slowestBuild = 0.0;  // PlayNextLevel: clearing and building the next level
  const auto runStart = std::chrono::steady_clock::now();
  const int runs = o.runs > 0 ? o.runs : o.last - o.first + 1;
  int stuck = 0;
  autopilot::RunObserver observer;
  auto print = [](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  };
  tools::FramingCheck framing;
  for (int run = 0; run < runs; ++run) {
    const int level = game->CurrentLevel();
    if (o.runs > 0) print(observer.LevelBuilt(level));
    bool ended = false;
    double levelBusiest = 0.0;
    const long long limit = static_cast<long long>(kLevelTimeLimit / eo.fixedDelta);
    for (long long f = 0; f < limit; ++f) {
      pilot.BeforeFrame();
      const auto before = std::chrono::steady_clock::now();
      engine.Step();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
      if (o.checkFraming) framing.Look(level);
      ++frames;
      levelBusiest = std::max(levelBusiest, ms);
      if (ms > busiest) {
        busiest = ms;
        busiestLevel = level;
      }
      if (pilot.outcome()) {
        ended = true;
        break;
      }
    }
    bool won = false;
    if (!ended) {
      std::printf("level %d: stuck (no outcome after %.0f s)\n", level, kLevelTimeLimit);
      ++lost;
      ++stuck;
    } else {
      const autopilot::LevelOutcome& r = *pilot.outcome();
      won = r.won;
      std::printf("level %d: %s  coins %d  multiplier %d  time %.2f s  cubes left %d  busiest frame %.2f ms\n",
                  r.level, r.won ? "won " : "lost", r.coins, r.multiplier, r.seconds, r.cubesLeft, levelBusiest);
      if (!r.won) ++lost;
    }
    std::fflush(stdout);
    if (run == runs - 1 || !ended) break;
    // As a player would: wait for the finish panel, close the full-screen ad
    // that follows some won levels, then go on.
    for (double t = 0; t < kPanelWait + (o.runs > 0 ? kButtonsGrown : 0.0); t += eo.fixedDelta) {
      engine.Step();
      ++frames;
    }
    if (o.runs > 0) print(observer.Between(level));
    if (engine::AdNetwork* ads = engine::AdNetwork::Find()) ads->CloseAd();
    game = engine::FindObjectOfType<GameController>();
    if (game == nullptr) return 2;
    pilot.ForgetOutcome();
    const auto rebuild = std::chrono::steady_clock::now();
    if (o.runs > 0) {
      if (!TapFinishButton(engine, finger, won, *game, frames) || game->state != GameState::None) {
        std::printf("level %d: the finish panel's %s button did not take the tap\n", level, won ? "next" : "retry");
        return 1;
      }
    } else {
      headless.CloseOverlays();
      ++frames;
      game->PlayNextLevel();
    }
    slowestBuild = std::max(
        slowestBuild, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - rebuild).count());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
  const double gameSeconds = static_cast<double>(frames) * eo.fixedDelta;
  std::printf("%lld frames in %.2f s: %.0f frames per second, %.1fx real time; busiest frame %.2f ms (level %d)\n",
              frames, seconds, static_cast<double>(frames) / seconds, gameSeconds / seconds, busiest, busiestLevel);
  if (runs > 1) std::printf("slowest level rebuild %.2f ms\n", slowestBuild);
  std::printf("%d of %d levels won\n", runs - lost, runs);
  if (o.checkFraming) {
    std::printf("rider in the picture in %d of %d play frames%s%s\n", framing.frames - framing.outside, framing.frames,
                framing.outside > 0 ? "; first outside: " : "", framing.first.c_str());
    if (framing.outside > 0 || framing.frames == 0) lost = std::max(lost, 1);
  }
  // Through the finish panel a lost level is retried: only a stuck one fails the run.
  if (o.runs > 0) return stuck == 0 ? 0 : 1;
  return lost == 0 ? 0 : 1;
}
