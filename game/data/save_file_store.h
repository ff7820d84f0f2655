// The encrypted save file "data.dat" in one directory, with its temporary file
// "data.dat.tmp" and the backup of the previous save "data.dat.tmp.bak".
//
// Writing replaces the file so that the last complete save can be read at
// every moment, whatever step a crash interrupts:
//   1. an unreadable "data.dat" is kept aside as "data.dat.damaged" (or the
//      next free "data.dat.damaged.N"): it is never overwritten and never
//      made the backup;
//   2. a readable "data.dat.tmp" that a cut save left, when it is the only
//      readable save, is made "data.dat" (the cut save completed);
//   3. the new file is written to a fresh "data.dat.tmp" and flushed to disk;
//   4. the current "data.dat", if any (by now readable), is hard-linked (or
//      copied) to the backup name, replacing an older backup;
//   5. "data.dat.tmp" is renamed over "data.dat" in one atomic step;
//   6. the directory is flushed so that the rename is on disk.
// A "data.dat" that is a folder, a link, a FIFO or a device is never touched
// or followed: writing then fails and says so. No link is followed anywhere:
// files are opened with O_NOFOLLOW and new ones made with O_EXCL.
//
// Reading takes "data.dat", else the backup, else a complete, readable
// "data.dat.tmp" left by a cut save. An unreadable "data.dat" (a regular file
// that does not decrypt or parse) is kept aside as in step 1 when it is read.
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
  DamagedKeptAside,  // an unreadable "data.dat" is kept aside (when there was one)
  LeftoverAdopted,   // a lone readable leftover "data.dat.tmp" is "data.dat" (when there was one)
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

// Which file an Ok read came from.
enum class SaveReadSource {
  SaveFile,  // "data.dat"
  Backup,    // "data.dat.tmp.bak": "data.dat" was missing or unreadable
  Leftover,  // "data.dat.tmp" of a cut save: neither of the others read
};

struct SaveReadResult {
  SaveReadStatus status = SaveReadStatus::NoSave;
  PlayerDataWraper record;  // the save when Ok; the all-zero record otherwise
  SaveReadSource source = SaveReadSource::SaveFile;
  std::string message;      // what was wrong with which file (and where an unreadable one was kept); empty for a clean read
  bool fromBackup() const { return status == SaveReadStatus::Ok && source == SaveReadSource::Backup; }
};

// What a successful write had to do besides saving.
struct SaveWriteNote {
  std::string keptAside;  // "data.dat was unreadable (...); kept it as ..." when step 1 ran; empty otherwise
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
  // "data.dat" is as it was (or kept aside, when unreadable) and the message
  // names the file and the cause.
  SaveResult<SaveWriteNote> Write(const PlayerDataWraper& record) const;
  // The last complete save (see above); keeps an unreadable "data.dat" aside.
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
