// Every reader of content, settings and saves names the place of an error the
// same way: "<file>: <JSON pointer>: <what>" for a value, "<file>: line L,
// column C: <what>" for broken syntax. Each row feeds one reader a document
// with one bad value deep inside it, then the same reader a syntax error.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/ads/ad_settings.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_text.h"
#include "engine/resource/content_files.h"
#include "engine/resource/template.h"
#include "engine/text/localization.h"
#include "game/data/remote_config_reader.h"
#include "game/data/save_text.h"
#include "game/data/shop_config.h"
#include "game/level/level_config_reader.h"

namespace Tobrenn::Halvick {
namespace {

// A reader: the text of a file to the error it reports, empty when it reads.
using Reader = std::function<std::string(std::string_view text)>;

// Only the error of the result is kept. The path handed in exists just to be quoted, since the
// content comes from the text argument.
std::string Level(std::string_view text) {
  return ReadLevelConfig("Level/Level_3.json", text, {}).error;
}

std::string Enviroment(std::string_view text) {
  return ReadEnviromentSetting("Enviroment/Forest.json", "Forest", text, {}).error;
}

std::string Save(std::string_view text) { return ReadSaveText(text, "data.dat").Error(); }

// The parsed catalogue is dropped. The error comes back through the out parameter, which stays
// empty unless Parse writes to it.
std::string Shop(std::string_view text) {
  std::string error;
  ShopConfig::Parse(text, "Shop/ShopConfig.json", error);
  return error;
}

std::string TemplateFile(std::string_view text) {
  std::string error;
  engine::Template::Parse(text, "Road/Turn.json", error);
  return error;
}

// Reading takes two stages that share one error string: ParseContentJson reports broken syntax,
// ReadAdSettings reports a bad value. The second stage runs only when the first succeeds, so a
// syntax error is not followed by complaints about an unfilled document.
std::string Ads(std::string_view text) {
  const std::string file = "Ads/AdsSettings.json";
  std::string error;
  nlohmann::json document;
  if (engine::ParseContentJson(text, file, document, error)) engine::ReadAdSettings(document, file, error);
  return error;
}

std::string Animation(std::string_view text) {
  return engine::AnimatorController::Parse(text, "Animation/Hero.json").error;
}

// Logged, with the log's own head.
std::string Language(std::string_view text) {
  // The capture must exist before LoadText, because this reader's error is picked out of the log
  // and not returned.
  engine::LogCapture log;
  engine::Localization::LoadText("de", text, "Localization/de.json");
  // The localization table is static state shared by the whole test program, so it is cleared
  // before the result is looked up. The captured messages are held by the log and are still there
  // for the loop.
  engine::Localization::Clear();
  constexpr std::string_view kHead = "Localization: ";
  for (const auto& m : log.Messages()) {
    // Cutting the head leaves text that starts with the file name, as the other readers give it.
    // The first matching error wins; when none matches, the empty string makes the comparisons in
    // the test fail.
    if (m.level == engine::LogLevel::Error && m.text.starts_with(kHead)) return m.text.substr(kHead.size());
  }
  return {};
}

std::string Remote(std::string_view text) { return ReadRemoteConfig(text, "remote.json").error; }

// The preference store puts the file's name in front (tested with the store).
std::string Preferences(std::string_view text) {
  // A problem with the whole text goes before problems with single keys, and of the latter only
  // the first is returned.
  engine::PreferenceText read = engine::ReadPreferenceText(text);
  if (!read.fileProblem.empty()) return "prefs.json: " + read.fileProblem;
  return read.keyProblems.empty() ? std::string() : "prefs.json: " + read.keyProblems.front();
}

TEST(ContentErrorPlace, EveryReaderNamesTheFileAndTheJsonPointer) {
  struct Case {
    const char* name;
    Reader read;
    std::string badValue;
    std::string expected;  // how the error starts
  };
  // Two good roads push the bad one to index 2, which proves that the pointer counts entries. The
  // level row adds a fourth road with no prefab, so the reader must also report the earlier of two
  // faults.
  const std::string roads = R"({"position": [0, 0, 0], "prefab": "Road/A"}, {"position": [0, 0, 10], "prefab": "Road/A"})";
  const std::string item = R"({"code": "aaaaaa", "sprite": "s", "prefab": "p", "mat": "m"})";
  // The language and preferences rows also check the escaping of JSON pointers, where ~ becomes ~0
  // and / becomes ~1: the key k/no~ is named /k~1no~0.
  const Case cases[] = {
      {"level", Level, R"({"roads": [)" + roads + R"(, {"position": [0, 0, 20], "prefab": 7}, {"position": [0, 0, 30]}]})",
       "Level/Level_3.json: /roads/2/prefab: expected a string, found an integer"},
      {"environment set", Enviroment, R"({"terrainPrefab": "T", "dercoPrefab": ["Derco/Tree", null]})",
       "Enviroment/Forest.json: /dercoPrefab/1: expected a string, found null"},
      {"save", Save, R"({"data": {"value": {"characterUnlocked": ["aaaaaa", 4]}}})",
       "data.dat: /data/value/characterUnlocked/1: expected a string, found an integer"},
      {"shop catalogue", Shop, R"({"characterItems": [)" + item + R"(], "cubeItems": [)" + item +
                                   R"(, {"code": "b", "sprite": "s", "prefab": "p"}]})",
       "Shop/ShopConfig.json: /cubeItems/1/mat: missing"},
      {"template", TemplateFile, R"({"children": [{"name": "A"}, {"transform": {"scale": [1, "x", 1]}}]})",
       "Road/Turn.json: /children/1/transform/scale/1: expected a number, found a string"},
      {"ad settings", Ads, R"({"placements": [{"name": "A"}, {"name": "A"}]})",
       "Ads/AdsSettings.json: /placements/1/name: placement 'A' is named twice"},
      {"animation", Animation, R"({"states": [{"name": "Idle", "length": 1, "hooks": ["Step", 3]}]})",
       "Animation/Hero.json: /states/0/hooks/1: must be a hook name"},
      {"language", Language, R"({"k_yes": "Ja", "k/no~": 0})",
       "Localization/de.json: /k~1no~0: expected a string, found an integer"},
      {"remote configuration", Remote, R"({"ver_android": "1.2", "ad_banner_show": "no"})",
       "remote.json: /ad_banner_show: expected true or false, found a string"},
      {"preferences", Preferences, R"({"sfx": 1, "a/b": "x"})",
       "prefs.json: /a~1b: expected a 32-bit integer, found a string"},
  };
  const std::string brokenSyntax = "{\n  \"roads\": [1,,\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = c.read(c.badValue);
    // Only the start is compared, so a reader may add detail after it. An error shorter than the
    // expected text compares unequal.
    EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << error;

    // The file name is whatever precedes the first colon and space of the expected text, so a row
    // need not state it twice.
    const std::string file = c.expected.substr(0, c.expected.find(": "));
    const std::string syntax = c.read(brokenSyntax);
    EXPECT_EQ(syntax.rfind(file + ": line 2, column 15: ", 0), 0u) << syntax;
  }
}

}  // namespace
}  // namespace Tobrenn::Halvick
