// The encrypted save file "data.dat" in one directory, with its temporary file
// "data.dat.tmp" and the backup of the previous save "data.dat.tmp.bak".
//
// Writing replaces the file so that "data.dat" exists at every moment with
// either the old or the new save, whatever step a crash interrupts:
//   1. the new file is written to "data.dat.tmp" and flushed to disk;
//   2. the current "data.dat", if any, is hard-linked (or copied) to the
//      backup name, replacing an older backup;
//   3. "data.dat.tmp" is renamed over "data.dat" in one atomic step;
//   4. the directory is flushed so that the rename is on disk.
// Reading falls back to the backup when "data.dat" is missing or damaged.
// The store holds only paths and the pass phrase; no file stays open between
// calls. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "game/data/player_data_wraper.h"
#include "game/data/save_result.h"
#include "halvick/build_settings.h"

namespace Tobrenn::Halvick {

inline constexpr std::string_view kSaveFileName = "data.dat";
inline constexpr std::string_view kSaveTempSuffix = ".tmp";
inline constexpr std::string_view kSaveBackupSuffix = ".tmp.bak";

// Points of the replacement, in order; a crash can strike after any of them.
enum class SaveReplaceStep {
  TempCreated,      // "data.dat.tmp" exists, empty
  TempHalfWritten,  // half of the new bytes written
  TempWritten,      // every byte written, not yet flushed
  TempSynced,       // the temporary file is on disk and closed
  BackupMade,       // the backup holds the previous "data.dat"
  Renamed,          // "data.dat" holds the new save
  DirectorySynced,  // the rename is on disk
};
std::string_view SaveReplaceStepName(SaveReplaceStep step);

enum class SaveReadStatus {
  Ok,       // a save was read (maybe from the backup)
  NoSave,   // neither "data.dat" nor its backup exists
  Damaged,  // a file exists but neither it nor the backup could be read
};

struct SaveReadResult {
  SaveReadStatus status = SaveReadStatus::NoSave;
  PlayerDataWraper record;  // the save when Ok; the all-zero record otherwise
  bool fromBackup = false;  // Ok through the backup because "data.dat" was missing or damaged
  std::string message;      // what was wrong with which file; empty for a clean read or no save
};

class SaveFileStore {
 public:
  // Called after each replacement step; returning false stops the write right
  // there, leaving the files as a crash at that point would. For tests.
  using StepHook = std::function<bool(SaveReplaceStep)>;

  // Nothing is touched until the first Read or Write.
  explicit SaveFileStore(std::filesystem::path directory,
                         std::string passphrase = halvick::build::kSavePassphrase);

  // Saves the record (creating the directory if needed). On failure
  // "data.dat" is as it was and the message names the file and the cause.
  SaveResult<void> Write(const PlayerDataWraper& record) const;
  SaveReadResult Read() const;

  void SetStepHook(StepHook hook) { stepHook_ = std::move(hook); }

  const std::filesystem::path& SaveFilePath() const { return savePath_; }
  const std::filesystem::path& TempFilePath() const { return tempPath_; }
  const std::filesystem::path& BackupFilePath() const { return backupPath_; }

 private:
  bool Reached(SaveReplaceStep step) const { return !stepHook_ || stepHook_(step); }

  std::filesystem::path directory_;
  std::filesystem::path savePath_;
  std::filesystem::path tempPath_;
  std::filesystem::path backupPath_;
  std::string passphrase_;
  StepHook stepHook_;
};

}  // namespace Tobrenn::Halvick
