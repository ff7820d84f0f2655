// Damaged content files of every kind the game reads, each read the way the
// game reads it from a copy of the shipped content: every damage gives one
// error naming the file, and the reader's fallback (none, English, the
// default items, the default ad settings); never a crash or a hang. Then the
// whole game started over damaged content: it either plays on (a broken shop
// catalogue) or stops with its reason (no level, no play scene), and the save
// keeps what it held.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/ad_settings.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/resource/instantiate.h"
#include "engine/resource/resources.h"
#include "engine/resource/scene_files.h"
#include "engine/resource/template.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/text/localization.h"
#include "game/data/database_loader.h"
#include "game/art/art_resources.h"
#include "game/data/save_file_store.h"
#include "game/game_bootstrap.h"
#include "game/level/game_controller.h"
#include "game/level/level_content.h"
#include "game/level/object_pooler.h"
#include "game/ui/show_screen.h"
#include "tests/support/shipped_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// [SECTION] Damages

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::remove_all(path);
  std::ofstream(path, std::ios::binary) << text;
}

// A field put first in the file's top-level object.
std::string WithFirstField(const std::string& text, const std::string& field) {
  const size_t brace = text.find('{');
  return text.substr(0, brace + 1) + field + "," + text.substr(brace + 1);
}

// One way of damaging a file: writes the damaged file over the good one at
// `path` (or something that is not a file), or returns false when the damage
// does not apply to that kind of file.
struct Damage {
  const char* name;
  std::function<bool(const fs::path& path, const std::string& text, const json& document, const std::string& kind)>
      apply;
};

// Writes `text` (or its replacement) as the damaged file; none: not applicable.
bool WriteIf(const fs::path& path, const std::optional<std::string>& text) {
  if (!text) return false;
  WriteText(path, *text);
  return true;
}

// The file with a first field of `digits` digits, written without copying them.
bool WriteLongNumber(const fs::path& path, const std::string& text, size_t digits) {
  static const std::string kDigits(50u << 20, '7');
  const size_t brace = text.find('{');
  fs::remove_all(path);
  std::ofstream out(path, std::ios::binary);
  out << text.substr(0, brace + 1) << "\"big\": ";
  out.write(kDigits.data(), static_cast<std::streamsize>(std::min(digits, kDigits.size())));
  out << "," << text.substr(brace + 1);
  return true;
}

// A list made longer than its reader allows, or an integer count out of its
// range: only the kinds that have one.
std::optional<std::string> HugeCount(const json& d, const std::string& kind) {
  json out = d;
  auto repeat = [](json& list, json entry, size_t count) {  // the entry copied before the list goes
    list = json::array();
    for (size_t i = 0; i < count; ++i) list.push_back(entry);
  };
  if (kind == "level") repeat(out["coins"], out["coins"].at(0), 1001);
  else if (kind == "environment set") repeat(out["dercoPrefab"], out["dercoPrefab"].at(0), 101);
  else if (kind == "shop catalogue") repeat(out["characterItems"], out["characterItems"].at(0), 121);
  else if (kind == "scene") repeat(out["roots"], json::object(), 5001);
  else if (kind == "template") out["components"][0]["rowNumber"] = 2000000000;
  else return std::nullopt;
  return out.dump();
}

std::optional<std::string> NegativeCount(const json& d, const std::string& kind) {
  if (kind != "template") return std::nullopt;  // the only integer count among them: a coin fan's rows
  json out = d;
  out["components"][0]["rowNumber"] = -5;
  return out.dump();
}

std::optional<std::string> FirstTextAsNumber(const std::string& t) {
  std::smatch m;
  static const std::regex firstText(R"(:\s*"[^"]*")");
  if (!std::regex_search(t, m, firstText)) return std::nullopt;
  return m.prefix().str() + ": 12345" + m.suffix().str();
}

std::optional<std::string> UnknownTemplate(const std::string& t) {
  static const std::regex path(
      R"("(Road|Coin|Cube|Obstacle|Characters|Derco|Terrain|Cloud|Item|Zone|Effects|Player|UI)/[A-Za-z0-9_]+")");
  std::smatch m;
  if (!std::regex_search(t, m, path)) return std::nullopt;
  return m.prefix().str() + "\"Nope/Missing\"" + m.suffix().str();
}

void MakeFifo(const fs::path& path) { ::mkfifo(path.c_str(), 0600); }

const std::vector<Damage>& Damages() {
  using Text = const std::string&;
  using Doc = const json&;
  static const std::vector<Damage> damages = {
      {"empty", [](auto& p, Text, Doc, Text) { return WriteIf(p, ""); }},
      {"truncated", [](auto& p, Text t, Doc, Text) { return WriteIf(p, t.substr(0, t.size() / 2)); }},
      {"wrong type at the top", [](auto& p, Text, Doc, Text) { return WriteIf(p, "[1, 2, 3]"); }},
      {"wrong type of a field", [](auto& p, Text t, Doc, Text) { return WriteIf(p, FirstTextAsNumber(t)); }},
      {"negative count", [](auto& p, Text, Doc d, Text k) { return WriteIf(p, NegativeCount(d, k)); }},
      {"huge count", [](auto& p, Text, Doc d, Text k) { return WriteIf(p, HugeCount(d, k)); }},
      {"unknown template name", [](auto& p, Text t, Doc, Text) { return WriteIf(p, UnknownTemplate(t)); }},
      {"nested 100,000 deep",
       [](auto& p, Text t, Doc, Text) {
         return WriteIf(p, WithFirstField(t, "\"deep\": " + std::string(100000, '[') + std::string(100000, ']')));
       }},
      {"a 50 MB number", [](auto& p, Text t, Doc, Text) { return WriteLongNumber(p, t, 50u << 20); }},
      {"a 100,000-digit integer", [](auto& p, Text t, Doc, Text) { return WriteLongNumber(p, t, 100000); }},
      {"NaN", [](auto& p, Text t, Doc, Text) { return WriteIf(p, WithFirstField(t, "\"x\": NaN")); }},
      {"1e999", [](auto& p, Text t, Doc, Text) { return WriteIf(p, WithFirstField(t, "\"x\": 1e999")); }},
      {"invalid UTF-8", [](auto& p, Text t, Doc, Text) { return WriteIf(p, WithFirstField(t, "\"bad\xff\xfe\": 1")); }},
      {"a folder", [](auto& p, Text, Doc, Text) { return fs::remove_all(p), fs::create_directory(p); }},
      {"a FIFO", [](auto& p, Text, Doc, Text) { return fs::remove_all(p), MakeFifo(p), true; }},
      {"a link to a FIFO",
       [](auto& p, Text, Doc, Text) {
         fs::remove_all(p);
         MakeFifo(p.string() + ".fifo");
         fs::create_symlink(p.string() + ".fifo", p);
         return true;
       }},
  };
  return damages;
}

// [SECTION] Kinds of file

// What reading one kind of file gave: whether the real thing was read, and
// the error it reported (logged or returned).
struct Outcome {
  bool read = false;
  std::string fallback;  // what the run goes on with, when not read
};

struct Kind {
  const char* name;
  const char* file;  // under the content folder
  std::function<Outcome(const fs::path& content, std::string& error)> load;
  // A damage this reader does not look for, and who reports it instead.
  const char* accepted = nullptr;
  const char* acceptedBecause = nullptr;
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"level", "Level/Level_1.json",
       [](const fs::path&, std::string&) {
         return Outcome{Tobrenn::Halvick::LoadLevelConfig("Level/Level_1") != nullptr, "no description (as missing)"};
       }},
      {"environment set", "Enviroment/Meadow.json",
       [](const fs::path&, std::string& error) {
         auto read = Tobrenn::Halvick::LoadEnviromentSetting("Meadow");
         error = read.error;
         return Outcome{read.value != nullptr, "no set (the level does not load)"};
       }},
      {"template", "Coin/CoinFan.json",
       [](const fs::path&, std::string&) {
         auto t = engine::Resources::LoadTemplate("Coin/CoinFan");
         engine::GameObject* made = t ? engine::Instantiate(t.get()) : nullptr;
         if (made != nullptr) engine::Destroy(made);
         return Outcome{made != nullptr, "no template (nothing built)"};
       }},
      {"scene", "Scenes/Shop.json",
       [](const fs::path&, std::string& error) {
         engine::Scene staging("Shop");
         auto build = engine::SceneFileSource()("Shop");
         const bool built = build && build(staging, error);
         if (!build) error = "Scenes/Shop.json: no scene";
         engine::Lifecycle::Current().DestroySceneObjects(staging);
         return Outcome{built, "the scene does not open"};
       }},
      {"localization", "Localization/de.json",
       [](const fs::path& content, std::string&) {
         engine::Localization::Clear();
         const bool all = engine::Localization::LoadFolder(content / "Localization");
         engine::Localization::SetLanguage("de");
         const bool english = engine::Localization::Get("k_yes") == "Yes";
         return Outcome{all, english ? "English in place of the German texts" : "the German texts but a bad one"};
       }},
      {"animation data", "Animation/Character.json",
       [](const fs::path&, std::string&) {
         return Outcome{engine::Resources::Load<engine::AnimatorController>("Animation/Character") != nullptr,
                        "no animator (the character stands still)"};
       }},
      {"ads settings", "Ads/AdsSettings.json",
       [](const fs::path& content, std::string& error) {
         engine::AdSettings settings = engine::LoadAdSettings(content, error);
         return Outcome{error.empty() && !settings.placements.empty(), "the default ad settings"};
       }},
      {"shop catalogue", "Shop/ShopConfig.json",
       [](const fs::path&, std::string&) {
         auto catalogue = ObjectPooler::LoadCatalogue(ShopConfig::RESOURCE_PATH);
         return Outcome{catalogue->characterItems.size() == 12u,
                        catalogue->characterItems.size() == 1u ? "the default items" : "a broken catalogue"};
       },
       "unknown template name", "read: the level checker names the item's missing template"},
  };
  return kinds;
}

// The name a message uses for the file: its path under the content folder.
bool NamesFile(const std::string& message, const std::string& file) {
  return message.find(file) != std::string::npos;
}

class DamagedContentTest : public testing_support::ShippedGameTest {
 protected:
  void SetUp() override {
    ShippedGameTest::SetUp();
    fs::remove_all(content_.Path());
    fs::copy(HALVICK_CONTENT_DIR, content_.Path(), fs::copy_options::recursive);
    halvick::RegisterGameComponents();
    halvick::art::ProvideArtResources();
    engine::Resources::SetContentDirectory(content_.Path());
  }

  halvick::test::TempDir content_;
};

TEST_F(DamagedContentTest, EveryKindOfFileNamesTheFileAndFallsBack) {
  std::string table;
  for (const Kind& kind : Kinds()) {
    const fs::path path = content_.Path() / kind.file;
    const std::string original = Read(path);
    const json document = json::parse(original);
    {
      std::string error;
      ASSERT_TRUE(kind.load(content_.Path(), error).read) << kind.name << " does not read undamaged: " << error;
    }
    for (const Damage& damage : Damages()) {
      SCOPED_TRACE(std::string(kind.name) + ", " + damage.name);
      if (!damage.apply(path, original, document, kind.name)) {
        table += std::string(kind.name) + " | " + damage.name + " | n/a\n";
        continue;
      }
      engine::Resources::SetContentDirectory(content_.Path());  // forgets what was read before
      engine::LogCapture log;
      std::string returned;
      Outcome outcome = kind.load(content_.Path(), returned);
      if (kind.accepted != nullptr && std::string(kind.accepted) == damage.name) {
        EXPECT_TRUE(outcome.read);
        table += std::string(kind.name) + " | " + damage.name + " | " + kind.acceptedBecause + "\n";
        WriteText(path, original);
        continue;
      }
      // What was logged; a reader that logs nothing returns its error instead.
      std::vector<std::string> errors;
      for (const auto& m : log.Messages()) {
        if (m.level == engine::LogLevel::Error) errors.push_back(m.text);
      }
      if (errors.empty() && !returned.empty()) errors.push_back(returned);
      EXPECT_FALSE(outcome.read);
      ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0] + " | " + errors.back());
      EXPECT_TRUE(NamesFile(errors[0], kind.file)) << errors[0];
      table += std::string(kind.name) + " | " + damage.name + " | " + errors[0].substr(0, 150) + " -> " +
               outcome.fallback + "\n";
      fs::remove_all(path);
      fs::remove(path.string() + ".fifo");
      WriteText(path, original);
    }
  }
  // The table of the closing note: HALVICK_PRINT_DAMAGE_TABLE=1 game_tests --gtest_filter=DamagedContent*
  if (std::getenv("HALVICK_PRINT_DAMAGE_TABLE") != nullptr) std::fputs(table.c_str(), stdout);
}

// [SECTION] The whole game over damaged content

class DamagedGameTest : public DamagedContentTest {
 protected:
  // Starts the game from the loading scene and plays up to `seconds`.
  bool Start(double seconds = 2.0) {
    halvick::GameStartOptions options;
    options.contentDirectory = content_.Path();
    options.language = "en";
    options.scene = "Loading";
    if (!halvick::StartGame(options)) return false;
    for (double t = 0.0; t < seconds && !engine::Application::IsQuitRequested(); t += 0.1) engine().StepSeconds(0.1);
    return true;
  }
  // A save at level 1 that owns a second character and selects it.
  void WriteSaveOwning(const std::string& code) {
    Tobrenn::Halvick::PlayerDataWraper record;
    record.coin = 120;
    record.currentLevel = 1;
    record.maxLevel = 1;
    record.currentCharacter = code;
    record.currentCube = "aaaaaa";
    record.characterUnlocked = std::vector<std::string>{"aaaaaa", code};
    record.cubeUnlocked = std::vector<std::string>{"aaaaaa"};
    ASSERT_TRUE(Tobrenn::Halvick::SaveFileStore(data_.Path(), DatabaseLoader::KEY).Write(record));
  }
  Tobrenn::Halvick::PlayerDataWraper ReadSave() {
    auto read = Tobrenn::Halvick::SaveFileStore(data_.Path(), DatabaseLoader::KEY).Read();
    EXPECT_EQ(read.status, Tobrenn::Halvick::SaveReadStatus::Ok) << read.message;
    return read.record;
  }
};

// A broken catalogue: the run goes on with the default items, one error line
// names the file and the place, and the quit save keeps the owned codes and
// the selection while it saves what the run changed.
TEST_F(DamagedGameTest, BrokenShopCataloguePlaysOnWithTheDefaultItemsAndKeepsOwnedCodes) {
  const fs::path catalogue = content_.Path() / "Shop/ShopConfig.json";
  const std::string original = Read(catalogue);
  const std::vector<std::pair<const char*, std::function<void()>>> damages = {
      {"truncated", [&] { WriteText(catalogue, original.substr(0, original.size() / 2)); }},
      {"1e999", [&] { WriteText(catalogue, WithFirstField(original, "\"x\": 1e999")); }},
      {"a 1 MB integer", [&] { WriteText(catalogue, WithFirstField(original, "\"x\": " + std::string(1u << 20, '9'))); }},
      {"a folder", [&] { fs::remove(catalogue), fs::create_directory(catalogue); }},
      {"a FIFO", [&] { fs::remove(catalogue), ::mkfifo(catalogue.c_str(), 0600); }},
      {"nested 100,000 deep", [&] { WriteText(catalogue, std::string(100000, '[') + std::string(100000, ']')); }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    TearDown();
    SetUp();
    damage();
    WriteSaveOwning("bbbbbb");
    engine::LogCapture log;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(halvick::MainMenuShown());
    EXPECT_TRUE(engine::Application::FailureReason().empty()) << engine::Application::FailureReason();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Shop/ShopConfig.json"), 1)
        << (log.Messages().empty() ? "" : log.Messages()[0].text);
    ASSERT_NE(DatabaseLoader::Instance(), nullptr);
    EXPECT_EQ(DatabaseLoader::Instance()->PlayerData().CharacterCount(), 1);
    DatabaseLoader::Instance()->PlayerData().IncrementCoin(SafeInt(5));
    engine().SendApplicationQuit();
    auto saved = ReadSave();
    EXPECT_EQ(saved.coin, 125);
    EXPECT_EQ(saved.currentCharacter, std::optional<std::string>("bbbbbb"));
    EXPECT_EQ(saved.characterUnlocked, (std::optional<std::vector<std::string>>({"aaaaaa", "bbbbbb"})));
  }
}

// Content the game cannot start without: the reason names the file, no level
// starts and the save is as it was.
TEST_F(DamagedGameTest, WithoutALevelOrThePlaySceneTheGameStopsWithItsReason) {
  struct Case {
    const char* name;
    const char* file;
    std::string text;  // empty: the file is removed
    const char* reason;
  };
  const Case cases[] = {
      {"no Level_1", "Level", "", "no level to play: Level/Level_1.json"},
      {"Level_1 truncated", "Level/Level_1.json", "{\"roads\": [", "no level to play: Level/Level_1.json"},
      {"the play scene truncated", "Scenes/Play.json", "{\"roots\": [", "the scene 'Play' did not load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    fs::remove_all(content_.Path() / c.file);
    if (!c.text.empty()) WriteText(content_.Path() / c.file, c.text);
    if (std::string(c.file) == "Level") fs::create_directory(content_.Path() / "Level");
    WriteSaveOwning("bbbbbb");
    const std::string before = Read(data_.Path() / DatabaseLoader::SAVE_FILE);
    ASSERT_TRUE(Start(3.0));
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_NE(engine::Application::FailureReason().find(c.reason), std::string::npos)
        << engine::Application::FailureReason();
    EXPECT_FALSE(halvick::MainMenuShown());
    engine().SendApplicationQuit();
    EXPECT_EQ(Read(data_.Path() / DatabaseLoader::SAVE_FILE), before);
  }
}

}  // namespace
