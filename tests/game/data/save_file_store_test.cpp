#include "game/data/save_file_store.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/save_cipher.h"
#include "game/data/save_text.h"
#include "halvick/build_settings.h"
#include "tests/support/temp_dir.h"

namespace Tobrenn::Halvick {
namespace {

namespace fs = std::filesystem;
using halvick::test::ReadBytes;
using halvick::test::WriteBytes;

constexpr const char* kPhrase = "Zz9!test-key.";

PlayerDataWraper Progress(int32_t coin) {
  PlayerDataWraper r;
  r.coin = coin;
  r.currentLevel = 4;
  r.maxLevel = 5;
  r.currentCharacter = "aaaaaa";
  r.currentCube = "aaaaaa";
  r.characterUnlocked = std::vector<std::string>{"aaaaaa"};
  r.cubeUnlocked = std::vector<std::string>{"aaaaaa", "cube02"};
  return r;
}

class SaveFileStoreTest : public ::testing::Test {
 protected:
  halvick::test::TempDir dir_;
  SaveFileStore store_{dir_.Path() / "saves", kPhrase};
};

TEST_F(SaveFileStoreTest, NothingSavedReadsAsNoSave) {
  SaveReadResult read = store_.Read();
  EXPECT_EQ(read.status, SaveReadStatus::NoSave);
  EXPECT_EQ(read.record, PlayerDataWraper{});
  EXPECT_TRUE(read.message.empty());
}

TEST_F(SaveFileStoreTest, TwoSavesKeepNewestAndPreviousWithFreshBytes) {
  ASSERT_TRUE(store_.Write(Progress(10)).Ok());
  const auto first = ReadBytes(store_.SaveFilePath());
  ASSERT_TRUE(store_.Write(Progress(10)).Ok());
  const auto second = ReadBytes(store_.SaveFilePath());

  EXPECT_EQ(store_.SaveFilePath().filename(), "data.dat");
  EXPECT_EQ(store_.BackupFilePath().filename(), "data.dat.tmp.bak");
  EXPECT_EQ(ReadBytes(store_.BackupFilePath()), first);
  EXPECT_FALSE(fs::exists(store_.TempFilePath()));
  EXPECT_NE(first, second);
  const std::string text = WriteSaveText(Progress(10), halvick::build::kSaveModule);
  EXPECT_EQ(DecryptSaveText(first, kPhrase).Value(), text);
  EXPECT_EQ(DecryptSaveText(second, kPhrase).Value(), text);

  SaveReadResult read = store_.Read();
  EXPECT_EQ(read.status, SaveReadStatus::Ok);
  EXPECT_FALSE(read.fromBackup);
  EXPECT_EQ(read.record, Progress(10));
}

TEST_F(SaveFileStoreTest, UnreadableSaveWithoutBackupIsDamaged) {
  ASSERT_TRUE(store_.Write(Progress(10)).Ok());
  const auto good = ReadBytes(store_.SaveFilePath());
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* phrase;
    const char* fragment;
  };
  const Case cases[] = {
      {"truncated", std::vector<unsigned char>(good.begin(), good.end() - 5), kPhrase, "truncated"},
      {"empty", {}, kPhrase, "too short"},
      {"wrong phrase", good, "another-phrase", "data.dat: save"},
  };
  for (const Case& c : cases) {
    WriteBytes(store_.SaveFilePath(), c.bytes);
    SaveReadResult read = SaveFileStore(store_.SaveFilePath().parent_path(), c.phrase).Read();
    EXPECT_EQ(read.status, SaveReadStatus::Damaged) << c.name;
    EXPECT_EQ(read.record, PlayerDataWraper{}) << c.name;
    EXPECT_NE(read.message.find(c.fragment), std::string::npos) << c.name << ": " << read.message;
    EXPECT_NE(read.message.find("no backup"), std::string::npos) << c.name << ": " << read.message;
  }
}

TEST_F(SaveFileStoreTest, DamagedSaveFallsBackToBackupAndIsKeptAsNextBackup) {
  ASSERT_TRUE(store_.Write(Progress(10)).Ok());
  ASSERT_TRUE(store_.Write(Progress(20)).Ok());
  const std::vector<unsigned char> garbage(48, 0x5a);
  WriteBytes(store_.SaveFilePath(), garbage);

  SaveReadResult read = store_.Read();
  EXPECT_EQ(read.status, SaveReadStatus::Ok);
  EXPECT_TRUE(read.fromBackup);
  EXPECT_EQ(read.record, Progress(10));
  EXPECT_NE(read.message.find("data.dat:"), std::string::npos) << read.message;

  ASSERT_TRUE(store_.Write(Progress(30)).Ok());
  EXPECT_EQ(ReadBytes(store_.BackupFilePath()), garbage);
  EXPECT_EQ(store_.Read().record, Progress(30));
}

TEST_F(SaveFileStoreTest, FailedWriteLeavesSaveAsItWas) {
  ASSERT_TRUE(store_.Write(Progress(10)).Ok());
  const auto before = ReadBytes(store_.SaveFilePath());
  fs::create_directory(store_.TempFilePath());  // the temporary file cannot be made

  SaveResult<void> written = store_.Write(Progress(20));
  EXPECT_FALSE(written.Ok());
  EXPECT_NE(written.Error().find("data.dat.tmp: cannot create"), std::string::npos) << written.Error();
  EXPECT_EQ(ReadBytes(store_.SaveFilePath()), before);
  EXPECT_EQ(store_.Read().record, Progress(10));
}

TEST_F(SaveFileStoreTest, SaveFileExistsAtEveryStepOfAReplacement) {
  ASSERT_TRUE(store_.Write(Progress(10)).Ok());
  const auto old = ReadBytes(store_.SaveFilePath());
  std::vector<SaveReplaceStep> seen;
  store_.SetStepHook([&](SaveReplaceStep step) {
    seen.push_back(step);
    EXPECT_TRUE(fs::exists(store_.SaveFilePath())) << SaveReplaceStepName(step);
    if (step == SaveReplaceStep::BackupMade) {
      EXPECT_EQ(ReadBytes(store_.BackupFilePath()), old);
    }
    return true;
  });
  ASSERT_TRUE(store_.Write(Progress(20)).Ok());
  EXPECT_EQ(seen.size(), 7u);
}

// A crash after any step leaves a store whose next read gives the last
// complete save, and whose next write succeeds.
TEST_F(SaveFileStoreTest, CrashAtAnyStepKeepsLastCompleteSave) {
  const SaveReplaceStep steps[] = {SaveReplaceStep::TempCreated, SaveReplaceStep::TempHalfWritten,
                                   SaveReplaceStep::TempWritten, SaveReplaceStep::TempSynced,
                                   SaveReplaceStep::BackupMade,  SaveReplaceStep::Renamed,
                                   SaveReplaceStep::DirectorySynced};
  for (bool firstSave : {true, false}) {
    for (SaveReplaceStep crashAt : steps) {
      SCOPED_TRACE(std::string(SaveReplaceStepName(crashAt)) + (firstSave ? ", first save" : ", later save"));
      halvick::test::TempDir dir;
      SaveFileStore store(dir.Path(), kPhrase);
      if (!firstSave) {
        ASSERT_TRUE(store.Write(Progress(10)).Ok());
      }

      store.SetStepHook([&](SaveReplaceStep step) { return step != crashAt; });
      SaveResult<void> crashed = store.Write(Progress(20));
      ASSERT_FALSE(crashed.Ok());
      EXPECT_NE(crashed.Error().find("interrupted"), std::string::npos) << crashed.Error();

      const bool committed = crashAt >= SaveReplaceStep::Renamed;
      SaveFileStore after(dir.Path(), kPhrase);
      SaveReadResult read = after.Read();
      if (committed) {
        EXPECT_EQ(read.status, SaveReadStatus::Ok);
        EXPECT_EQ(read.record, Progress(20));
      } else if (firstSave) {
        EXPECT_EQ(read.status, SaveReadStatus::NoSave);
      } else {
        EXPECT_EQ(read.status, SaveReadStatus::Ok);
        EXPECT_EQ(read.record, Progress(10));
      }
      EXPECT_FALSE(read.fromBackup);

      ASSERT_TRUE(after.Write(Progress(30)).Ok());
      EXPECT_EQ(after.Read().record, Progress(30));
      EXPECT_FALSE(fs::exists(after.TempFilePath()));
    }
  }
}

}  // namespace
}  // namespace Tobrenn::Halvick
