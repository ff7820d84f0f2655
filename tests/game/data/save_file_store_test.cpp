#include "game/data/save_file_store.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/data/save_cipher.h"
#include "game/data/save_text.h"
#include "halvick/build_settings.h"
#include "tests/support/temp_dir.h"

namespace Tobrenn::Halvick {
namespace {

namespace fs = std::filesystem;
using halvick::test::ReadBytes;
using halvick::test::WriteBytes;

constexpr const char* kStorePhrase = "Zz9!test-key.";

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

// The same bytes with one bit flipped, as a failing storage cell does.
std::vector<unsigned char> FlipOneBit(std::vector<unsigned char> bytes) {
  bytes[bytes.size() / 2] ^= 0x10;
  return bytes;
}

const SaveReplaceStep kAllSteps[] = {
    SaveReplaceStep::DamagedKeptAside, SaveReplaceStep::LeftoverAdopted, SaveReplaceStep::TempCreated,
    SaveReplaceStep::TempHalfWritten,  SaveReplaceStep::TempWritten,     SaveReplaceStep::TempSynced,
    SaveReplaceStep::BackupMade,       SaveReplaceStep::Renamed,         SaveReplaceStep::DirectorySynced};

class SaveFileStoreTest : public ::testing::Test {
 protected:
  halvick::test::TempDir dir_;
  SaveFileStore store_{dir_.Path() / "saves", kStorePhrase};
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
  EXPECT_EQ(DecryptSaveText(first, kStorePhrase).Value(), text);
  EXPECT_EQ(DecryptSaveText(second, kStorePhrase).Value(), text);

  SaveReadResult read = store_.Read();
  EXPECT_EQ(read.status, SaveReadStatus::Ok);
  EXPECT_FALSE(read.fromBackup());
  EXPECT_EQ(read.record, Progress(10));
}

// Without a backup an unreadable save gives nothing to load; it is kept aside
// (each under a new name) rather than left for the next save to overwrite.
TEST_F(SaveFileStoreTest, UnreadableSaveWithoutBackupIsDamagedAndKeptAside) {
  ASSERT_TRUE(store_.Write(Progress(10)).Ok());
  const auto good = ReadBytes(store_.SaveFilePath());
  // The initialisation vector is fresh in every run, and about one wrong
  // phrase in 256 leaves a valid padding (the garbled text is then refused by
  // the reader instead): take one that the cipher refuses.
  std::string wrong = "another-phrase";
  while (DecryptSaveText(good, wrong)) wrong += '!';
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* phrase;
    const char* fragment;
    const char* keptAs;
  };
  const Case cases[] = {
      {"truncated", std::vector<unsigned char>(good.begin(), good.end() - 5), kStorePhrase, "truncated", "data.dat.damaged"},
      {"empty", {}, kStorePhrase, "too short", "data.dat.damaged.2"},
      {"wrong phrase", good, wrong.c_str(), "data.dat: save", "data.dat.damaged.3"},
  };
  for (const Case& c : cases) {
    WriteBytes(store_.SaveFilePath(), c.bytes);
    SaveReadResult read = SaveFileStore(store_.SaveFilePath().parent_path(), c.phrase).Read();
    EXPECT_EQ(read.status, SaveReadStatus::Damaged) << c.name;
    EXPECT_EQ(read.record, PlayerDataWraper{}) << c.name;
    EXPECT_NE(read.message.find(c.fragment), std::string::npos) << c.name << ": " << read.message;
    EXPECT_NE(read.message.find("no backup"), std::string::npos) << c.name << ": " << read.message;
    EXPECT_NE(read.message.find(std::string("kept it as ") + (store_.SaveFilePath().parent_path() / c.keptAs).string()),
              std::string::npos)
        << c.name << ": " << read.message;
    EXPECT_FALSE(fs::exists(store_.SaveFilePath())) << c.name;
    EXPECT_EQ(ReadBytes(store_.SaveFilePath().parent_path() / c.keptAs), c.bytes) << c.name;
  }
}

// One flipped bit: the save is kept aside, the backup loads, and neither the
// next save nor any later one puts the damaged file in the backup's place.
TEST_F(SaveFileStoreTest, AFlippedBitKeepsTheSaveAsideAndTheBackupGood) {
  ASSERT_TRUE(store_.Write(Progress(10)).Ok());
  ASSERT_TRUE(store_.Write(Progress(20)).Ok());
  const auto flipped = FlipOneBit(ReadBytes(store_.SaveFilePath()));
  WriteBytes(store_.SaveFilePath(), flipped);
  const fs::path aside = store_.SaveFilePath().string() + ".damaged";

  SaveReadResult read = store_.Read();
  EXPECT_EQ(read.status, SaveReadStatus::Ok);
  EXPECT_TRUE(read.fromBackup());
  EXPECT_EQ(read.record, Progress(10));
  EXPECT_NE(read.message.find("kept it as " + aside.string()), std::string::npos) << read.message;
  EXPECT_EQ(ReadBytes(aside), flipped);

  auto written = store_.Write(Progress(30));
  ASSERT_TRUE(written.Ok()) << written.Error();
  EXPECT_TRUE(written.Value().keptAside.empty());
  EXPECT_EQ(store_.Read().record, Progress(30));
  EXPECT_EQ(SaveFileStore(store_.BackupFilePath().parent_path(), kStorePhrase).Read().record, Progress(30));
  EXPECT_EQ(DecryptSaveText(ReadBytes(store_.BackupFilePath()), kStorePhrase).Ok(), true);

  // Damaged while the game ran (after it was read): the write keeps it aside itself.
  const auto flippedAgain = FlipOneBit(ReadBytes(store_.SaveFilePath()));
  WriteBytes(store_.SaveFilePath(), flippedAgain);
  written = store_.Write(Progress(40));
  ASSERT_TRUE(written.Ok()) << written.Error();
  EXPECT_NE(written.Value().keptAside.find("kept it as " + aside.string() + ".2"), std::string::npos)
      << written.Value().keptAside;
  EXPECT_EQ(ReadBytes(aside), flipped);
  EXPECT_EQ(ReadBytes(aside.string() + ".2"), flippedAgain);
  EXPECT_TRUE(DecryptSaveText(ReadBytes(store_.BackupFilePath()), kStorePhrase).Ok());
  EXPECT_EQ(store_.Read().record, Progress(40));
}

TEST_F(SaveFileStoreTest, FailedWriteLeavesSaveAsItWas) {
  ASSERT_TRUE(store_.Write(Progress(10)).Ok());
  const auto before = ReadBytes(store_.SaveFilePath());
  fs::create_directory(store_.TempFilePath());  // the temporary file cannot be made

  auto written = store_.Write(Progress(20));
  EXPECT_FALSE(written.Ok());
  EXPECT_NE(written.Error().find("data.dat.tmp: is a folder"), std::string::npos) << written.Error();
  EXPECT_EQ(ReadBytes(store_.SaveFilePath()), before);
  EXPECT_EQ(store_.Read().record, Progress(10));
  EXPECT_TRUE(fs::is_directory(store_.TempFilePath()));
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
  EXPECT_EQ(seen, std::vector<SaveReplaceStep>(std::begin(kAllSteps), std::end(kAllSteps)));
}

// The fault table: from each starting state, a crash after each step of the
// next save. "Kept" means the next start reads the progress it had before the
// save (the best readable save on disk) or the new one, never less; after it
// a save succeeds and leaves no temporary file.
TEST(SaveFileStoreCrash, EveryStepFromEveryStateKeepsTheProgress) {
  struct State {
    const char* name;
    std::function<void(SaveFileStore&)> setUp;  // leaves the files a run starts with
    bool loadsFirst;                            // the run reads the files before it saves
    std::optional<int32_t> before;              // the coin of the progress on disk; none for a fresh player
  };
  const State states[] = {
      {"no file", [](SaveFileStore&) {}, true, std::nullopt},
      {"a good file",
       [](SaveFileStore& s) {
         ASSERT_TRUE(s.Write(Progress(5)).Ok());
         ASSERT_TRUE(s.Write(Progress(10)).Ok());
       },
       true, 10},
      {"a damaged file, good backup",
       [](SaveFileStore& s) {
         ASSERT_TRUE(s.Write(Progress(5)).Ok());
         ASSERT_TRUE(s.Write(Progress(10)).Ok());
         WriteBytes(s.SaveFilePath(), FlipOneBit(ReadBytes(s.SaveFilePath())));
       },
       true, 5},
      {"damaged during the run, good backup",
       [](SaveFileStore& s) {
         ASSERT_TRUE(s.Write(Progress(5)).Ok());
         ASSERT_TRUE(s.Write(Progress(10)).Ok());
         WriteBytes(s.SaveFilePath(), FlipOneBit(ReadBytes(s.SaveFilePath())));
       },
       false, 5},
      {"only a cut save's complete leftover",
       [](SaveFileStore& s) {
         s.SetStepHook([](SaveReplaceStep step) { return step != SaveReplaceStep::TempSynced; });
         ASSERT_FALSE(s.Write(Progress(10)).Ok());
         s.SetStepHook({});
       },
       true, 10},
  };
  std::string table = "state x cut step: progress kept\n";
  for (const State& state : states) {
    int kept = 0;
    for (SaveReplaceStep crashAt : kAllSteps) {
      SCOPED_TRACE(std::string(state.name) + ", cut after \"" + std::string(SaveReplaceStepName(crashAt)) + "\"");
      halvick::test::TempDir dir;
      SaveFileStore store(dir.Path(), kStorePhrase);
      state.setUp(store);
      if (state.loadsFirst) {
        SaveReadResult loaded = store.Read();
        if (state.before) {
          ASSERT_EQ(loaded.status, SaveReadStatus::Ok) << loaded.message;
          ASSERT_EQ(loaded.record, Progress(*state.before));
        }
      }

      store.SetStepHook([&](SaveReplaceStep step) { return step != crashAt; });
      auto crashed = store.Write(Progress(20));
      ASSERT_FALSE(crashed.Ok());
      EXPECT_NE(crashed.Error().find("interrupted"), std::string::npos) << crashed.Error();

      SaveFileStore after(dir.Path(), kStorePhrase);
      SaveReadResult read = after.Read();
      const bool committed = crashAt >= SaveReplaceStep::Renamed;
      bool ok;
      if (committed) {
        ok = read.status == SaveReadStatus::Ok && read.record == Progress(20);
      } else if (read.status == SaveReadStatus::Ok) {
        ok = read.record == Progress(20) || (state.before && read.record == Progress(*state.before));
      } else {
        ok = read.status == SaveReadStatus::NoSave && !state.before;
      }
      EXPECT_TRUE(ok) << read.message;
      if (ok) ++kept;

      auto next = after.Write(Progress(30));
      ASSERT_TRUE(next.Ok()) << next.Error();
      EXPECT_EQ(after.Read().record, Progress(30));
      EXPECT_FALSE(fs::exists(after.TempFilePath()));
      if (fs::exists(after.BackupFilePath())) {
        EXPECT_TRUE(DecryptSaveText(ReadBytes(after.BackupFilePath()), kStorePhrase).Ok()) << "the backup is unreadable";
      }
    }
    table += std::string("  ") + state.name + ": " + std::to_string(kept) + " of " + std::to_string(std::size(kAllSteps)) +
             "\n";
  }
  std::printf("%s", table.c_str());
}

// A cut save's leftover counts only when nothing better reads, and the next
// save completes it rather than throwing it away.
TEST_F(SaveFileStoreTest, ACompleteLeftoverCountsWhenNothingBetterReads) {
  store_.SetStepHook([](SaveReplaceStep step) { return step != SaveReplaceStep::TempSynced; });
  ASSERT_FALSE(store_.Write(Progress(10)).Ok());
  store_.SetStepHook({});
  SaveReadResult read = store_.Read();
  EXPECT_EQ(read.status, SaveReadStatus::Ok);
  EXPECT_EQ(read.source, SaveReadSource::Leftover);
  EXPECT_EQ(read.record, Progress(10));
  EXPECT_NE(read.message.find("data.dat.tmp of an interrupted save"), std::string::npos) << read.message;

  ASSERT_TRUE(store_.Write(Progress(20)).Ok());
  EXPECT_EQ(store_.Read().record, Progress(20));
  EXPECT_EQ(SaveFileStore(dir_.Path(), kStorePhrase).Read().source, SaveReadSource::SaveFile);
  EXPECT_TRUE(DecryptSaveText(ReadBytes(store_.BackupFilePath()), kStorePhrase).Ok());

  // A good save wins over a newer leftover; a half-written leftover is no save.
  store_.SetStepHook([](SaveReplaceStep step) { return step != SaveReplaceStep::TempWritten; });
  ASSERT_FALSE(store_.Write(Progress(30)).Ok());
  EXPECT_EQ(store_.Read().record, Progress(20));
  halvick::test::TempDir fresh;
  SaveFileStore first(fresh.Path(), kStorePhrase);
  first.SetStepHook([](SaveReplaceStep step) { return step != SaveReplaceStep::TempHalfWritten; });
  ASSERT_FALSE(first.Write(Progress(10)).Ok());
  EXPECT_EQ(first.Read().status, SaveReadStatus::NoSave);
}

// Links, folders and FIFOs planted among the save files: nothing hangs,
// nothing outside the data folder is read or written, nothing is deleted.
TEST_F(SaveFileStoreTest, PlantedLinksFoldersAndFifosAreNeverFollowed) {
  halvick::test::TempDir outside;
  const fs::path victim = outside.Path() / "victim";
  SaveFileStore elsewhere(outside.Path(), kStorePhrase);
  ASSERT_TRUE(elsewhere.Write(Progress(99)).Ok());  // a valid save outside, to be neither read nor changed
  fs::rename(elsewhere.SaveFilePath(), victim);
  const auto victimBytes = ReadBytes(victim);

  struct Case {
    const char* name;
    const char* file;  // under the save folder
    std::function<void(const fs::path&)> plant;
    bool canSave;
    const char* says;  // in the read message, or the write's error when it cannot save
  };
  const auto link = [&](const fs::path& at) { fs::create_symlink(victim, at); };
  const Case cases[] = {
      {"data.dat a link out", "data.dat", link, false, "is a link"},
      {"data.dat a link to a FIFO", "data.dat", [&](const fs::path& at) {
         ASSERT_EQ(::mkfifo((outside.Path() / "fifo").c_str(), 0600), 0);
         fs::create_symlink(outside.Path() / "fifo", at);
       }, false, "is a link"},
      {"data.dat a FIFO", "data.dat", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, false,
       "is a FIFO"},
      {"data.dat a folder", "data.dat", [](const fs::path& at) {
         fs::create_directories(at / "inside");
       }, false, "is a folder"},
      {"data.dat.tmp a link out", "data.dat.tmp", link, true, ""},
      {"data.dat.tmp.bak a link out", "data.dat.tmp.bak", link, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    halvick::test::TempDir dir;
    SaveFileStore store(dir.Path(), kStorePhrase);
    ASSERT_TRUE(store.Write(Progress(10)).Ok());
    const fs::path at = dir.Path() / c.file;
    fs::remove(at);
    c.plant(at);

    SaveReadResult read = store.Read();
    if (std::string(c.file) == "data.dat") {
      EXPECT_NE(read.status, SaveReadStatus::Ok);  // the backup is gone with the first write's data.dat
      EXPECT_NE(read.message.find(c.says), std::string::npos) << read.message;
    } else {
      EXPECT_EQ(read.record, Progress(10));
    }
    auto written = store.Write(Progress(20));
    EXPECT_EQ(written.Ok(), c.canSave) << (written.Ok() ? "saved" : written.Error());
    if (!c.canSave) {
      EXPECT_NE(written.Error().find(c.says), std::string::npos) << written.Error();
      EXPECT_NE(written.Error().find("nothing was changed"), std::string::npos) << written.Error();
      EXPECT_TRUE(fs::exists(fs::symlink_status(at)));  // left where it was
    } else {
      EXPECT_EQ(store.Read().record, Progress(20));
      EXPECT_FALSE(fs::is_symlink(at));
    }
    EXPECT_EQ(ReadBytes(victim), victimBytes);
    if (std::string(c.name) == "data.dat a folder") {
      EXPECT_TRUE(fs::is_directory(at / "inside"));
    }
  }
}

// A full or read-only data folder, on a real small file system: the write
// fails saying why, and the save on disk stays as it was. Runs in a child with
// a mount namespace of its own; skipped where mounting is not allowed.
TEST(SaveFileStoreDisk, FullOrReadOnlyFolderFailsAndKeepsTheSave) {
  halvick::test::TempDir dir;
  const fs::path mountPoint = dir.Path() / "small";
  fs::create_directory(mountPoint);
  ::fflush(nullptr);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto check = [](bool condition, const char* what, int code) {
      if (!condition) {
        std::fprintf(stderr, "child: %s\n", what);
        ::_exit(code);
      }
    };
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k") != 0) {
      ::_exit(77);
    }
    SaveFileStore store(mountPoint, kStorePhrase);
    check(store.Write(Progress(10)).Ok(), "first write failed", 10);
    const auto before = ReadBytes(store.SaveFilePath());
    {
      // Fill the rest of the file system.
      std::vector<unsigned char> block(1024, 1);
      FILE* filler = std::fopen((mountPoint / "filler").c_str(), "wb");
      check(filler != nullptr, "no filler", 11);
      while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
      }
      std::fclose(filler);
    }
    auto full = store.Write(Progress(20));
    check(!full.Ok(), "a write on a full disk succeeded", 12);
    check(full.Error().find("No space left") != std::string::npos, full.Error().c_str(), 13);
    check(ReadBytes(store.SaveFilePath()) == before, "data.dat changed", 14);
    check(!fs::exists(store.TempFilePath()), "temporary file left", 15);
    check(store.Read().record == Progress(10), "the old save does not read", 16);

    check(::mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0, "no remount", 17);
    auto readOnly = store.Write(Progress(30));
    check(!readOnly.Ok(), "a write on a read-only folder succeeded", 18);
    check(readOnly.Error().find("Read-only file system") != std::string::npos, readOnly.Error().c_str(), 19);
    check(store.Read().record == Progress(10), "the old save does not read", 20);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot mount a small file system here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's line above";
}

}  // namespace
}  // namespace Tobrenn::Halvick
