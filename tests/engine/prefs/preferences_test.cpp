#include "engine/prefs/preferences.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { Preferences::Open(dir_.Path()); }
  void TearDown() override { Preferences::Close(); }

  // Reopening drops everything in memory, as a restart does.
  void Restart() { Preferences::Open(dir_.Path()); }
  std::filesystem::path File() const { return dir_.Path() / Preferences::kFileName; }

  halvick::test::TempDir dir_;
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndRestart) {
  Preferences::SetInt("sfx", 0);
  Preferences::SetInt("graphic", 2);
  Preferences::SetInt("low", INT_MIN);
  Preferences::SetInt("high", INT_MAX);
  Preferences::SetInt("gone", 5);
  Preferences::DeleteKey("gone");
  ASSERT_TRUE(Preferences::Save());
  Preferences::SetInt("unsaved", 9);

  Restart();
  EXPECT_EQ(Preferences::GetInt("sfx", 1), 0);
  EXPECT_EQ(Preferences::GetInt("graphic", 1), 2);
  EXPECT_EQ(Preferences::GetInt("low", 0), INT_MIN);
  EXPECT_EQ(Preferences::GetInt("high", 0), INT_MAX);
  EXPECT_FALSE(Preferences::HasKey("gone"));
  EXPECT_FALSE(Preferences::HasKey("unsaved"));
  EXPECT_EQ(Preferences::GetInt("mouse", 7), 7);
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));

  Preferences::DeleteAll();
  ASSERT_TRUE(Preferences::Save());
  Restart();
  EXPECT_FALSE(Preferences::HasKey("sfx"));
}

TEST_F(PreferencesTest, FolderIsCreatedOnSave) {
  Preferences::Open(dir_.Path() / "a" / "b");
  Preferences::SetInt("first", 0);
  ASSERT_TRUE(Preferences::Save());
  Preferences::Open(dir_.Path() / "a" / "b");
  EXPECT_EQ(Preferences::GetInt("first", 1), 0);
}

TEST_F(PreferencesTest, DamagedFileReadsEmptyWarnsOnceAndIsReplacedBySave) {
  struct Case {
    const char* name;
    const char* text;
    const char* place;  // expected in the warning
  };
  const Case cases[] = {
      {"bad syntax", "{\n  \"sfx\": 1,\n  \"music\" 0\n}\n", "line 3, column"},
      {"empty file", "", "line 1, column 1"},
      {"truncated", "{\"sfx\": 1, \"mu", "line 1, column"},
      {"top level array", "[1, 2]", "top level"},
      {"string value", "{\"sfx\": 1, \"music\": \"on\"}", "key \"music\""},
      {"float value", "{\"mouse\": 1.5}", "key \"mouse\""},
      {"out of range", "{\"graphic\": 4294967296}", "key \"graphic\""},
      {"nested object", "{\"vibra\": {\"x\": 1}}", "key \"vibra\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(File(), c.text);
    Restart();
    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("sfx", 1), 1);
    EXPECT_FALSE(Preferences::HasKey("music"));
    EXPECT_EQ(Preferences::GetInt("sfx", 3), 3);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, File().string()), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, c.place), 1) << log.Messages()[0].text;

    // Nothing changed, yet the save replaces the damaged file and keeps it aside.
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(ReadText(File().string() + ".damaged"), c.text);
    Preferences::SetInt("sfx", 0);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("sfx", 1), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  }
}

TEST_F(PreferencesTest, FailedSaveKeepsValuesAndReportsTheFile) {
  // A regular file where the folder should be: no folder can be made there.
  WriteText(dir_.Path() / "blocked", "x");
  Preferences::Open(dir_.Path() / "blocked");
  LogCapture log;
  Preferences::SetInt("sfx", 0);
  EXPECT_FALSE(Preferences::Save());
  EXPECT_EQ(log.Count(LogLevel::Error, "blocked"), 1);
  EXPECT_EQ(Preferences::GetInt("sfx", 1), 0);
}

TEST(PreferencesUnopened, KeepsValuesInMemoryAndSaveFails) {
  Preferences::Close();
  LogCapture log;
  Preferences::SetInt("sfx", 0);
  EXPECT_EQ(Preferences::GetInt("sfx", 1), 0);
  EXPECT_FALSE(Preferences::Save());
  EXPECT_FALSE(Preferences::Save());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  Preferences::Close();
}

}  // namespace
}  // namespace engine
