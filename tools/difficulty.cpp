// halvick_difficulty: measures how hard each shipped level is. It plays every
// level headless with the autopilot (the best line), then again with weaker
// players, who steer for where they wanted to be a moment ago or miss their
// aim by a wandering error (autopilot::PlayerSkill), and prints one row per
// level: its length in seconds, the cubes the best line gathers and brings to
// the finish, its coins, walls and zones, and the share of weaker runs won.
//
//   halvick_difficulty [--levels A-B] [--seed S] [--content DIR] [--markdown] [--verbose]
//
// Exits with 1 when the best line loses a level. Retries replay the level
// through the game controller (PlayAgain), as the finish panel's retry does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"
#include "game/autopilot/autopilot.h"
#include "game/level/game_controller.h"
#include "game/level/enviroment_manager.h"
#include "tools/headless_game.h"
#include "tools/tool_options.h"


namespace {

constexpr double kLevelTimeLimit = 180.0;  // seconds of game time before a run counts as stuck
constexpr double kPanelWait = 2.5;         // the finish panel and what follows it come 2.0 s after the end

struct Weaker {
  const char* name;
  autopilot::PlayerSkill skill;
};

// Late: reacts 0.25 s or 0.4 s late. Unsteady: misses by up to 0.4 or 0.8
// units. Both: late and unsteady. Unsteady players play twice, with two seeds.
const Weaker kWeaker[] = {
    {"late 0.25 s", {0.25f, 0.0f, 1}},           {"late 0.4 s", {0.4f, 0.0f, 1}},
    {"unsteady 0.4", {0.0f, 0.4f, 1}},           {"unsteady 0.4", {0.0f, 0.4f, 2}},
    {"unsteady 0.8", {0.0f, 0.8f, 1}},           {"unsteady 0.8", {0.0f, 0.8f, 2}},
    {"late 0.25 s, unsteady 0.5", {0.25f, 0.5f, 1}}, {"late 0.25 s, unsteady 0.5", {0.25f, 0.5f, 2}},
};

struct Options : tools::LevelRunOptions {
  bool markdown = false;
};

struct LevelRow {
  int level = 0;
  std::string world;
  bool won = false;
  autopilot::LevelOutcome best;
  int coins = 0;  // in the level
  int walls = 0;
  int zones = 0;  // water, holes and hills
  int weakerWon = 0;
};

int Usage(const char* error) {
  if (error != nullptr) std::fprintf(stderr, "halvick_difficulty: %s\n", error);
  std::fputs("usage: halvick_difficulty [--levels A-B] [--seed S] [--content DIR] [--markdown] [--verbose]\n", stderr);
  return 2;
}

// Plays the built level once; the outcome, or none when it got stuck.
std::optional<autopilot::LevelOutcome> PlayOnce(tools::HeadlessGame& headless, autopilot::PlayerSkill skill,
                                                LevelRow* counts) {
  autopilot::Autopilot pilot(headless.finger(), {}, skill);
  const long long limit = static_cast<long long>(kLevelTimeLimit / headless.fixedDelta());
  bool counted = counts == nullptr;
  for (long long f = 0; f < limit; ++f) {
    pilot.BeforeFrame();
    headless.engine().Step();
    if (!counted && pilot.playing()) {
      // Counted once play has begun, when fans have laid out their coins.
      std::vector<engine::BoxCollider*> colliders;
      engine::FindObjectsOfType<engine::BoxCollider>(colliders);
      for (const engine::BoxCollider* c : colliders) {
        const std::string& tag = c->gameObject()->tag();
        counts->coins += tag == "Coin";
        counts->walls += tag == "Obstacle";
        counts->zones += tag == "Destroy" || tag == "DestroyHole" || tag == "Hill";
      }
      counted = true;
    }
    if (pilot.outcome()) break;
  }
  std::optional<autopilot::LevelOutcome> outcome = pilot.outcome();
  // Let the finish panel, the gift panel and the ad come and go before the next run.
  for (double t = 0; t < kPanelWait; t += headless.fixedDelta()) headless.engine().Step();
  headless.CloseOverlays();
  return outcome;
}

void PrintHeader(bool markdown, int weakerRuns) {
  if (markdown) {
    std::printf("| Level | World | Seconds | Cubes gathered | Cubes at the finish | Coins taken / in the level | Walls |"
                " Zones | Weaker runs won (of %d) |\n",
                weakerRuns);
    std::printf("|---:|---|---:|---:|---:|---:|---:|---:|---:|\n");
  } else {
    std::printf("level  world     seconds  gathered  at-finish  coins      walls  zones  weaker-won\n");
  }
}

void PrintRow(const LevelRow& r, bool markdown, int weakerRuns) {
  const double share = 100.0 * r.weakerWon / weakerRuns;
  if (markdown) {
    std::printf("| %d | %s | %.1f | %d | %d | %d / %d | %d | %d | %d (%.0f%%) |\n", r.level, r.world.c_str(),
                r.best.seconds, r.best.cubesGathered, r.best.cubesAtFinish, r.best.coins, r.coins, r.walls, r.zones,
                r.weakerWon, share);
  } else {
    std::printf("%5d  %-8s  %7.1f  %8d  %9d  %4d/%-4d  %5d  %5d  %d/%d (%.0f%%)%s\n", r.level, r.world.c_str(),
                r.best.seconds, r.best.cubesGathered, r.best.cubesAtFinish, r.best.coins, r.coins, r.walls, r.zones,
                r.weakerWon, weakerRuns, share, r.won ? "" : "  LOST BY THE BEST LINE");
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string error;
    if (arg == "--help" || arg == "-h") return Usage(nullptr);
    const tools::OptionRead read = tools::ReadLevelRunOption(argc, argv, i, o, error);
    if (read == tools::OptionRead::Bad) return Usage(error.c_str());
    if (read == tools::OptionRead::Read) continue;
    if (arg == "--markdown") {
      o.markdown = true;
    } else {
      return Usage(("unknown argument '" + arg + "'").c_str());
    }
  }
  if (!tools::ChooseLevels("halvick_difficulty", o.content, o.last)) return 2;

  tools::HeadlessGame headless;
  if (!headless.Start({o.content, o.seed, o.first, o.verbose, "difficulty"})) return 2;
  const int weakerRuns = static_cast<int>(std::size(kWeaker));
  PrintHeader(o.markdown, weakerRuns);
  const auto started = std::chrono::steady_clock::now();
  int lost = 0;
  for (int level = o.first; level <= o.last; ++level) {
    GameController* game = headless.game();
    if (game == nullptr || game->CurrentLevel() != level) {
      std::fprintf(stderr, "halvick_difficulty: the game is not at level %d\n", level);
      return 2;
    }
    LevelRow row;
    row.level = level;
    if (auto* world = Tobrenn::Halvick::EnviromentManager::Instance()) row.world = world->lastEnviroment;
    std::optional<autopilot::LevelOutcome> best = PlayOnce(headless, {}, &row);
    row.won = best && best->won;
    if (best) row.best = *best;
    lost += !row.won;
    for (const Weaker& weaker : kWeaker) {
      game->PlayAgain();
      std::optional<autopilot::LevelOutcome> run = PlayOnce(headless, weaker.skill, nullptr);
      row.weakerWon += run && run->won;
    }
    PrintRow(row, o.markdown, weakerRuns);
    if (level < o.last) game->PlayNextLevel();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::fprintf(stderr, "halvick_difficulty: %d levels, %d runs each, in %.1f s; %d lost by the best line\n",
               o.last - o.first + 1, weakerRuns + 1, seconds, lost);
  return lost == 0 ? 0 : 1;
}
