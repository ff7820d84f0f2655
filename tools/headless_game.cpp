/*
 * Runs the game without a window for the command-line tools. A tool first settles its content
 * folder and last level through ChooseLevels, then calls Start, which builds an engine on a fresh
 * temporary folder, hooks up the scripted finger and steps frames until the play scene has a
 * controller. After that the tool steps the engine itself. The engine, the finger and the folder
 * belong to the HeadlessGame object, whose destructor undoes the set-up.
 */
#include "tools/headless_game.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "engine/ads/ad_network.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_queries.h"
#include "game/content_folder.h"
#include "game/data/database_loader.h"
#include "game/game_bootstrap.h"
#include "game/level/game_controller.h"
#include "game/ui/ui_gift_panel.h"

namespace fs = std::filesystem;

namespace tools {

namespace {
constexpr double kLoadingTimeLimit = 10.0;  // seconds for the loading scene to hand over
}

// Counts upwards from Level_1.json and stops at the first gap: with files 1, 2 and 4 the result is
// 2.
int ShippedLevels(const fs::path& content) {
  int n = 0;
  std::error_code ec;
  while (fs::is_regular_file(content / "Level" / ("Level_" + std::to_string(n + 1) + ".json"), ec)) ++n;
  return n;
}

// Both references are also results: content becomes the chosen folder, and a last of 0 becomes the
// highest shipped level. The first level of a range is not checked here.
bool ChooseLevels(const char* tool, fs::path& content, int& last) {
  const halvick::ContentFolderChoice choice = halvick::ChooseContentFolder(content);
  if (!choice.ok()) {
    std::fprintf(stderr, "%s: %s\n", tool, choice.error.c_str());
    return false;
  }
  content = choice.folder;
  const int shipped = ShippedLevels(content);
  if (shipped == 0) {
    std::fprintf(stderr, "%s: no levels under '%s'\n", tool, (content / "Level").string().c_str());
    return false;
  }
  if (last == 0) last = shipped;
  if (last > shipped) {
    std::fprintf(stderr, "%s: level %d is not shipped (levels 1 to %d)\n", tool, last, shipped);
    return false;
  }
  return true;
}

HeadlessGame::~HeadlessGame() {
  // Input must let go of finger_ before this object's members are destroyed.
  if (started_) engine::Input::System().SetSource(nullptr);
  engine_.reset();
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  if (!scratch_.empty()) fs::remove_all(scratch_, ignored);
}

bool HeadlessGame::Start(const Options& o) {
  const char* name = o.name.c_str();
  std::string pattern = (fs::temp_directory_path() / ("halvick-" + o.name + "-XXXXXX")).string();
  // mkdtemp overwrites the six X's in place, so pattern holds the real folder name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "%s: cannot make a temporary folder\n", name);
    return false;
  }
  scratch_ = pattern;
  engine::Log::SetConsoleEnabled(o.verbose);
  engine::Engine::Options eo;
  eo.seed = o.seed;
  engine_ = std::make_unique<engine::Engine>(eo);
  engine::Application::Configure({"com.tobrenn.halvick." + o.name, "1.0", "halvick-" + o.name, scratch_});
  engine::Preferences::Open(scratch_);
  engine::Input::System().SetSource(&finger_);
  started_ = true;

  halvick::GameStartOptions start;
  start.contentDirectory = o.content;
  start.language = "en";
  start.scene = "Loading";
  if (!halvick::StartGame(start)) {
    std::fprintf(stderr, "%s: the game did not start (run with --verbose for the log)\n", name);
    return false;
  }
  // The loading scene hands over to the play scene once the save data is ready.
  if (DatabaseLoader* loader = DatabaseLoader::Instance()) loader->PlayerData().SetCurrentLevel(o.firstLevel);
  GameController* found = nullptr;
  // The limit counts game time in fixed steps, not wall-clock time.
  for (double t = 0; t < kLoadingTimeLimit && found == nullptr; t += eo.fixedDelta) {
    engine_->Step();
    found = engine::FindObjectOfType<GameController>();
  }
  if (found == nullptr) {
    std::fprintf(stderr, "%s: the play scene did not come up\n", name);
    return false;
  }
  engine_->Step();  // the controller's start-up: the first level and its world are built
  return true;
}

// Searches the scene on each call, so the result can be null.
GameController* HeadlessGame::game() { return engine::FindObjectOfType<GameController>(); }

void HeadlessGame::CloseOverlays() {
  std::vector<UIGiftPanel*> gifts;
  engine::FindObjectsOfType<UIGiftPanel>(gifts);
  for (UIGiftPanel* gift : gifts) gift->Close();
  if (engine::AdNetwork* ads = engine::AdNetwork::Find()) ads->CloseAd();
  // Advances the game by one frame, which callers counting frames must add.
  engine_->Step();
}

}  // namespace tools
