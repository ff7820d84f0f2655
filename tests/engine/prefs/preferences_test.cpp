/*
 * Runs the Preferences store against real files in a temporary folder and checks what lands on
 * disk, what is read back and what gets logged. Values are set in memory, reach the file only
 * through Save, and come back after a second Open, which stands in for a restart. The store is
 * reached through static calls, so its state is shared by the whole process: the fixture opens it
 * before each test and closes it afterwards. Damaged files, planted links and blocked folders are
 * made directly on disk, and the log capture then counts the messages they cause.
 */
#include "engine/prefs/preferences.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "engine/core/log.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// Binary mode keeps the bytes as they are, so texts can be compared exactly. A file that cannot be
// opened reads as an empty string.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Replaces whatever the file held. The temporary stream is destroyed at the end of the statement,
// which flushes and closes it before the next call can look at the file.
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

  // Being a member, the folder exists before SetUp opens it and lasts until after TearDown has
  // closed the store.
  halvick::test::TempDir dir_;
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndRestart) {
  // Zero is stored and later read with a default of 1, so a lost value cannot pass for a kept one.
  Preferences::SetInt("sfx", 0);
  Preferences::SetInt("graphic", 2);
  // The two ends of the int range show that nothing is narrowed or wrapped on the way through the
  // file.
  Preferences::SetInt("low", INT_MIN);
  Preferences::SetInt("high", INT_MAX);
  Preferences::SetInt("gone", 5);
  Preferences::DeleteKey("gone");
  ASSERT_TRUE(Preferences::Save());
  // Set after the save, so it exists in memory only and has to be gone after the restart.
  Preferences::SetInt("unsaved", 9);

  Restart();
  EXPECT_EQ(Preferences::GetInt("sfx", 1), 0);
  EXPECT_EQ(Preferences::GetInt("graphic", 1), 2);
  EXPECT_EQ(Preferences::GetInt("low", 0), INT_MIN);
  EXPECT_EQ(Preferences::GetInt("high", 0), INT_MAX);
  EXPECT_FALSE(Preferences::HasKey("gone"));
  EXPECT_FALSE(Preferences::HasKey("unsaved"));
  EXPECT_EQ(Preferences::GetInt("mouse", 7), 7);
  // The save works through a .tmp file beside the real one; none may be left once it has
  // succeeded.
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));

  // Deleting has to be saved as well: the second restart reads the file again, and sfx must not
  // return from it.
  Preferences::DeleteAll();
  ASSERT_TRUE(Preferences::Save());
  Restart();
  EXPECT_FALSE(Preferences::HasKey("sfx"));
}

TEST_F(PreferencesTest, FolderIsCreatedOnSave) {
  // Neither level of this path exists yet, so the save has to create both. This Open replaces the
  // one made by SetUp.
  Preferences::Open(dir_.Path() / "a" / "b");
  Preferences::SetInt("first", 0);
  ASSERT_TRUE(Preferences::Save());
  Preferences::Open(dir_.Path() / "a" / "b");
  EXPECT_EQ(Preferences::GetInt("first", 1), 0);
}

TEST_F(PreferencesTest, UnreadableFileReadsEmptyWarnsOnceAndIsReplacedBySave) {
  struct Case {
    const char* name;
    const char* text;
    const char* place;  // expected in the warning
  };
  const Case cases[] = {
      {"bad syntax", "{\n  \"sfx\": 1,\n  \"music\" 0\n}\n", "line 3, column"},
      {"empty file", "", "line 1, column 1"},
      {"truncated", "{\"sfx\": 1, \"mu", "line 1, column"},
      {"top level array", "[1, 2]", "prefs.json: expected an object of integers, found an array"},
      {"huge number outside an object", "1e999", "prefs.json: expected an object of integers, found a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(File(), c.text);
    Restart();
    // The capture starts after the reopening, so the one warning expected below has to come from
    // the calls that follow, not from Open.
    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("sfx", 1), 1);
    EXPECT_FALSE(Preferences::HasKey("music"));
    // Two of the texts contain "sfx": 1, which a default of 1 could not tell from a fallback.
    // Asking again with 3 shows that nothing was salvaged from the broken text.
    EXPECT_EQ(Preferences::GetInt("sfx", 3), 3);
    // This one is fatal because the lines below index the first message.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, File().string()), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, c.place), 1) << log.Messages()[0].text;

    // Nothing changed, yet the save replaces the damaged file and keeps it aside.
    std::filesystem::remove(File().string() + ".damaged");
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(ReadText(File().string() + ".damaged"), c.text);
    Preferences::SetInt("sfx", 0);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("sfx", 1), 0);
    // Still the one warning from before: the file written by the save loads without complaint
    // after the restart.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  }
}

// One entry of the wrong type (or a number beyond any type, which once
// aborted every start) drops that key alone: the others, the rating state
// among them, keep their values.
TEST_F(PreferencesTest, AFaultyEntryFallsBackAloneWithOneWarning) {
  struct Case {
    const char* name;
    const char* value;
    const char* found;  // expected in the warning
  };
  // The table keeps a bare pointer into this string, so it has to outlive the loop.
  static const std::string kDeep = std::string(300, '[') + std::string(300, ']');
  const Case cases[] = {
      {"string", "\"no\"", "found a string"},
      {"fraction", "1.5", "not a 32-bit integer"},
      {"beyond 32 bits", "4294967296", "not a 32-bit integer"},
      {"beyond any type", "1e999", "not a 32-bit integer"},
      {"below any type", "-1e999", "not a 32-bit integer"},
      {"a long run of digits", "123456789012345678901234567890123456789012345678901234567890e300", "not a 32-bit"},
      {"nested object", "{\"x\": 1}", "found an object"},
      {"nested 300 deep", kDeep.c_str(), "found an array"},
      {"null", "null", "found null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The faulty entry sits between good ones, three before it and one after, so the test also
    // notices a reader that stops at the first fault.
    const std::string text = std::string("{\"rated\": 1, \"rate_irgone\": 1, \"sfx\": 0,\n \"vibra\": ") + c.value +
                             ", \"graphic\": 2}";
    WriteText(File(), text);
    Restart();
    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("vibra", 1), 1);
    EXPECT_FALSE(Preferences::HasKey("vibra"));
    EXPECT_EQ(Preferences::GetInt("rated", 0), 1);
    EXPECT_EQ(Preferences::GetInt("rate_irgone", 0), 1);
    EXPECT_EQ(Preferences::GetInt("sfx", 1), 0);
    EXPECT_EQ(Preferences::GetInt("graphic", 1), 2);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "prefs.json: /vibra: expected a 32-bit integer"), 1) << log.Messages()[0].text;
    EXPECT_EQ(log.Count(LogLevel::Warning, c.found), 1) << log.Messages()[0].text;

    // The save keeps the file aside (next to earlier ones) and writes the good values back.
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("rated", 0), 1);
    EXPECT_FALSE(Preferences::HasKey("vibra"));
  }
  // Nine cases leave nine files aside: the first under the plain .damaged name, the last as
  // .damaged.9. Adding or removing a case moves the two numbers checked below.
  EXPECT_NE(ReadText(File().string() + ".damaged").find("\"vibra\": \"no\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(File().string() + ".damaged.9"));
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".damaged.10"));
}

// Planted links and FIFOs: nothing hangs, nothing outside the folder is read
// or written.
TEST_F(PreferencesTest, LinksAndFifosAreNeitherFollowedNorWaitedOn) {
  halvick::test::TempDir outside;
  const std::filesystem::path target = outside.Path() / "victim.json";
  // The target holds 0 while the reads below default to 1, so following the link would show up as
  // a 0.
  WriteText(target, "{\"sfx\": 0}");

  // prefs.json.tmp as a link: the save removes the link, never writes through it.
  std::filesystem::create_symlink(target, File().string() + ".tmp");
  Preferences::SetInt("graphic", 2);
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(ReadText(target), "{\"sfx\": 0}");
  // Had the planted link itself been moved into place, prefs.json would now be a link to the
  // target.
  EXPECT_FALSE(std::filesystem::is_symlink(File()));
  Restart();
  EXPECT_EQ(Preferences::GetInt("graphic", 1), 2);

  struct Case {
    const char* name;
    std::function<void()> plant;
    const char* says;
  };
  const Case cases[] = {
      {"link out", [&] { std::filesystem::create_symlink(target, File()); }, "is a link"},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); }, "is a FIFO"},
      {"folder", [&] { std::filesystem::create_directory(File()); }, "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the regular file left by the step before. Removing a path does not follow a link, so
    // the target is not at risk here.
    std::filesystem::remove(File());
    c.plant();
    Restart();
    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("sfx", 1), 1);  // the target's value is not read
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, c.says), 1) << log.Messages()[0].text;
    Preferences::SetInt("graphic", 0);
    // The save has to replace the planted object with a regular file, again without touching the
    // target.
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(ReadText(target), "{\"sfx\": 0}");
    Restart();
    EXPECT_EQ(Preferences::GetInt("graphic", 1), 0);
  }
}

TEST_F(PreferencesTest, FailedSaveKeepsValuesAndReportsTheFile) {
  // A regular file where the folder should be: no folder can be made there.
  WriteText(dir_.Path() / "blocked", "x");
  Preferences::Open(dir_.Path() / "blocked");
  LogCapture log;
  Preferences::SetInt("sfx", 0);
  EXPECT_FALSE(Preferences::Save());
  // A changed value gives the second save something new to write, yet the error count stays at
  // one.
  Preferences::SetInt("sfx", 1);
  EXPECT_FALSE(Preferences::Save());  // the same reason is not said again
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "blocked"), 1);
  EXPECT_EQ(Preferences::GetInt("sfx", 1), 1);
}

// A dismissed dialog saves at once, in play: after a loading point, changed
// values, new keys (up to a few) and the writes themselves reach no heap,
// and nothing of what was saved is lost.
TEST_F(PreferencesTest, SavesAfterALoadingPointAllocateNothing) {
  Preferences::SetInt("sfx", 1);
  Preferences::SetInt("old", 3);
  ASSERT_TRUE(Preferences::Save());
  // This is the loading point: it comes after the first save and before the watch, so whatever it
  // reserves is not counted.
  Preferences::KeepHeadroom();
  {
    // Everything in this block is counted, the test's own code included, so keep strings and other
    // allocating helpers out of it.
    testing_support::AllocationWatch watch;
    Preferences::SetInt("sfx", 0);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("rate_irgone", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::DeleteKey("old");
    // At 21 characters the key does not fit the 15 that libstdc++ stores inside a string, so an
    // unprepared copy would show up as an allocation.
    Preferences::SetInt("a_key_of_twenty_chars", 1000000);
    // The value grows from one digit to two, so the text to be written gets longer as well.
    Preferences::SetInt("rate_irgone", 10);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(watch.Count(), 0u);
  }
  Restart();
  EXPECT_EQ(Preferences::GetInt("sfx", 1), 0);
  EXPECT_EQ(Preferences::GetInt("rate_irgone", 0), 10);
  EXPECT_EQ(Preferences::GetInt("a_key_of_twenty_chars", 0), 1000000);
  EXPECT_FALSE(Preferences::HasKey("old"));
}

TEST(PreferencesUnopened, KeepsValuesInMemoryAndSaveFails) {
  // No fixture here: closing first makes the test independent of whichever test ran before it.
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
