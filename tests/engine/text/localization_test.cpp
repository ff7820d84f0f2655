/*
 * Checks how terms become text: lookup with fallback to English, choice of language from locale
 * names, filling of named parameters, reports on bad files and notice of changes. Localization
 * keeps its texts, language and listeners in static state, so each fixture test first selects
 * English and then loads the small JSON texts it needs. Log messages are checked through a
 * LogCapture that must exist before the call that writes them.
 */
#include "engine/text/localization.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

// Starts every test from no texts (a new engine's) and English.
class LocalizationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Localization::SetLanguage("en");
  }
  // The third argument is the name that error messages give for the source. A failed ASSERT here
  // leaves only this helper, not the calling test, which goes on with the failure recorded.
  static void Load(std::string_view language, std::string_view json) {
    ASSERT_TRUE(Localization::LoadText(language, json, std::string(language) + ".json"));
  }
};

// Removes what an earlier run may have left under the same name, so that LoadFolder finds only the
// files this test writes.
std::filesystem::path MakeFolder(const std::string& name) {
  auto folder = std::filesystem::path(::testing::TempDir()) / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the next call reads it.
void Write(const std::filesystem::path& file, std::string_view text) { std::ofstream(file) << text; }

// [SECTION] Lookup and fallback

TEST_F(LocalizationTest, FallsBackToEnglishForMissingLanguageTermOrEmptyText) {
  Load("en", R"({"k_yes": "Yes", "k_no": "No", "h_exit": "Exit"})");
  Load("de", R"({"k_yes": "Ja", "h_exit": ""})");

  Localization::SetLanguage("de");
  EXPECT_EQ(Localization::Get("k_yes"), "Ja");
  EXPECT_EQ(Localization::Get("k_no"), "No");
  EXPECT_EQ(Localization::Get("h_exit"), "Exit");

  Localization::SetLanguage("ja");
  // The chosen language is kept even though it has no texts; only the lookup falls back.
  EXPECT_EQ(Localization::Language(), "ja");
  EXPECT_EQ(Localization::Get("k_yes"), "Yes");
}

TEST_F(LocalizationTest, TermMissingEverywhereShowsItselfAndWarnsOnce) {
  Load("en", R"({"k_yes": "Yes"})");
  LogCapture log;
  EXPECT_EQ(Localization::Get("k_nope"), "k_nope");
  // This second request for the same missing term, by way of Format, adds no warning.
  EXPECT_EQ(Localization::Format("k_nope", {{"PARAM", "4"}}), "k_nope");
  EXPECT_EQ(Localization::Get("k_other"), "k_other");
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"k_nope\""), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"k_other\""), 1);
  EXPECT_FALSE(Localization::Has("k_nope"));
  EXPECT_EQ(Localization::Find("k_nope"), nullptr);
}

// [SECTION] Locale

TEST(LocalizationLocale, PicksLanguageAsPosixDoes) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  // LC_ALL goes before LC_MESSAGES, and that before LANG: with fr_FR.UTF-8, es_ES and de_DE the
  // answer is "fr". Only the leading language part is kept, in lower case, so "DE-at" gives "de";
  // a name that does not start with letters, such as "12_34", gives "en".
  const Case cases[] = {
      {"", "", "de_DE.UTF-8", "de"},
      {"", "", "", "en"},
      {"fr_FR.UTF-8", "es_ES", "de_DE", "fr"},
      {"", "es_ES.UTF-8", "de_DE", "es"},
      {"C", "", "de_DE.UTF-8", "en"},  // LC_ALL decides even when it names no language
      {"POSIX", "", "", "en"},
      {"", "", "C.UTF-8", "en"},
      {"", "", "pt_BR", "pt"},
      {"", "", "sr_RS@latin", "sr"},
      {"", "", "DE-at", "de"},
      {"", "", "de", "de"},
      {"", "", "fil_PH", "fil"},
      {"", "", "12_34", "en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Localization::LanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
        << "LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages << " LANG=" << c.lang;
  }
}

TEST_F(LocalizationTest, SetLanguageAcceptsLocaleAndTreatsNoLanguageAsEnglish) {
  // The same reduction as for the environment: "de_AT.UTF-8" is stored as "de".
  Localization::SetLanguage("de_AT.UTF-8");
  EXPECT_EQ(Localization::Language(), "de");
  Localization::SetLanguage("C");
  EXPECT_EQ(Localization::Language(), "en");
}

// [SECTION] Parameters

TEST_F(LocalizationTest, FillsNamedParameters) {
  Load("en", R"({"win_1": "Awesome!"})");
  struct Case {
    const char* text;
    const char* expected;
  };
  // Only a known name right between single braces is replaced. Unknown names, a name after a space
  // and unclosed braces are copied as they are, and doubled braces become single ones without
  // filling what is inside.
  const Case cases[] = {
      {"Bonus x{PARAM}", "Bonus x4"},
      {"{PARAM}{PARAM}", "44"},
      {"{A_1} and {PARAM}", "a and 4"},
      {"{OTHER} stays", "{OTHER} stays"},
      {"{{PARAM}} is literal", "{PARAM} is literal"},
      {"{ PARAM} {} {PARAM", "{ PARAM} {} {PARAM"},
      {"lone } and {", "lone } and {"},
      {"", ""},
  };
  const LocalizationParam params[] = {{"PARAM", "4"}, {"A_1", "a"}};
  for (const Case& c : cases) EXPECT_EQ(Localization::Fill(c.text, params), c.expected) << c.text;
}

TEST_F(LocalizationTest, LocalizesParameterValueOnlyWhenAskedAndKnown) {
  Load("en", R"({"m_multiplier": "Bonus x{PARAM}", "win_1": "Awesome!"})");
  Load("de", R"({"win_1": "Klasse!"})");
  Localization::SetLanguage("de");
  LogCapture log;
  // The third field asks for the value to be looked up as a term; "4" is none and stays as it is.
  EXPECT_EQ(Localization::Format("m_multiplier", {{"PARAM", "4", true}}), "Bonus x4");
  // The pattern exists only in English and falls back, while the value is found in German, so one
  // result mixes both languages.
  EXPECT_EQ(Localization::Format("m_multiplier", {{"PARAM", "win_1", true}}), "Bonus xKlasse!");
  EXPECT_EQ(Localization::Format("m_multiplier", {{"PARAM", "win_1", false}}), "Bonus xwin_1");
  // A value that is no term is not a missing term.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// [SECTION] Bad files

TEST_F(LocalizationTest, MalformedFileNamesFileAndPlaceAndOtherFilesStay) {
  auto folder = MakeFolder("localization_malformed");
  Write(folder / "en.json", R"({"k_yes": "Yes", "k_no": "No"})");
  Write(folder / "de.json", "{\n  \"k_yes\": \"Ja\",\n  \"k_no\" \"Nein\"\n}\n");
  Write(folder / "notes.txt", "not a language file");

  LogCapture log;
  // One bad file makes the result false, but en.json is loaded all the same and notes.txt causes
  // no error.
  EXPECT_FALSE(Localization::LoadFolder(folder));
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  const std::string& error = log.Messages().front().text;
  // The column number is left out of the comparison, so only the line is pinned down.
  EXPECT_NE(error.find("de.json: line 3, column "), std::string::npos) << error;

  Localization::SetLanguage("de");
  EXPECT_EQ(Localization::Get("k_yes"), "Yes");
}

TEST_F(LocalizationTest, WrongShapesAreReportedAndGoodTermsKept) {
  LogCapture log;
  EXPECT_FALSE(Localization::LoadText("en", R"(["k_yes"])", "list.json"));
  EXPECT_TRUE(log.Contains("list.json: expected an object of term to text, found an array"));

  // Unlike a syntax error, a value of the wrong type costs only its own term; the call still
  // returns false.
  EXPECT_FALSE(Localization::LoadText("en", R"({"k_yes": "Yes", "k_no": 3})", "en.json"));
  EXPECT_TRUE(log.Contains("en.json: /k_no: expected a string, found an integer"));
  EXPECT_EQ(Localization::Get("k_yes"), "Yes");

  EXPECT_FALSE(Localization::LoadText("", "{}", "x.json"));
  EXPECT_FALSE(Localization::LoadText("en", "", "empty.json"));
  EXPECT_TRUE(log.Contains("empty.json: line 1, column 1: "));
  // MakeFolder creates only the outer folder, so "missing" does not exist inside it.
  EXPECT_FALSE(Localization::LoadFolder(MakeFolder("localization_gone") / "missing"));
  EXPECT_TRUE(log.Contains("not found"));
}

// [SECTION] Change notification

TEST_F(LocalizationTest, ChangesRaiseVersionAndCallListenersUntilDisconnected) {
  int calls = 0;
  Connection connection = Localization::Listen([&calls] { ++calls; });
  uint64_t version = Localization::Version();

  Localization::SetLanguage("de");
  Localization::SetLanguage("de");  // no change, no call
  Load("de", R"({"k_yes": "Ja"})");
  // One call for the switch to German and one for the loaded text.
  EXPECT_EQ(calls, 2);
  EXPECT_GT(Localization::Version(), version);

  connection.Disconnect();
  Localization::SetLanguage("fr");
  EXPECT_EQ(calls, 2);
}

TEST_F(LocalizationTest, ListenerMayDisconnectItselfAndOthersWhileNotified) {
  int first = 0, second = 0;
  // Declared before the listeners, whose lambdas hold them by reference and use them only when
  // notified, after both have been assigned.
  Connection a, b;
  a = Localization::Listen([&] {
    ++first;
    a.Disconnect();
    b.Disconnect();
  });
  b = Localization::Listen([&] { ++second; });
  Localization::SetLanguage("de");
  Localization::SetLanguage("fr");
  // The first listener removes b before its turn in the same round, so b is never called; the
  // second language change reaches neither.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace engine

namespace {

// Runs without the fixture, so it clears the static texts itself at the end.
TEST(LocalizationBadNumbers, ANumberBeyondAnyTypeIsReportedNotFatal) {
  engine::LogCapture capture;
  // 1e999 is valid JSON but beyond the range of a double.
  EXPECT_FALSE(engine::Localization::LoadText("en", R"({"k": 1e999})", "huge.json"));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "huge.json"), 1);
  engine::Localization::Clear();
}

}  // namespace
