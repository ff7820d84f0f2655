#include "game/data/save_file_store.h"

#include <system_error>

#include "engine/io/keep_aside.h"
#include "engine/io/regular_file.h"
#include "game/data/save_cipher.h"
#include "game/data/save_file_io.h"
#include "game/data/save_text.h"

namespace Tobrenn::Halvick {
namespace {

// A save is a few hundred bytes; anything far larger is not one.
constexpr size_t kMaxSaveFileSize = 1 << 20;

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path out = path;
  out += suffix;
  return out;
}

enum class FileState {
  Missing,
  Read,
  Damaged,   // a regular file that does not decrypt or parse
  NotAFile,  // a folder, link, FIFO or device: never read, moved or replaced
};

struct FileRead {
  FileState state = FileState::Missing;
  PlayerDataWraper record;
  std::string message;
};

FileRead ReadOneFile(const std::filesystem::path& path, std::string_view passphrase) {
  auto damaged = [&](const std::string& why) {
    return FileRead{FileState::Damaged, {}, why.starts_with(path.string()) ? why : path.string() + ": " + why};
  };
  if (std::string kind = engine::NotARegularFile(path); !kind.empty()) {
    return FileRead{FileState::NotAFile, {}, path.string() + ": is " + kind + " (not followed), not a save file"};
  }
  auto bytes = ReadSaveFileBytes(path, kMaxSaveFileSize);
  if (!bytes) return damaged(bytes.Error());
  if (!bytes.Value()) return FileRead{};
  auto text = DecryptSaveText(*bytes.Value(), passphrase);
  if (!text) return damaged(text.Error());
  auto record = ReadSaveText(text.Value(), path.string());
  if (!record) return damaged(record.Error());
  return FileRead{FileState::Read, std::move(record).Value(), {}};
}

}  // namespace

std::string_view SaveReplaceStepName(SaveReplaceStep step) {
  switch (step) {
    case SaveReplaceStep::DamagedKeptAside: return "damaged save kept aside";
    case SaveReplaceStep::LeftoverAdopted: return "leftover save adopted";
    case SaveReplaceStep::TempCreated: return "temporary file created";
    case SaveReplaceStep::TempHalfWritten: return "temporary file half written";
    case SaveReplaceStep::TempWritten: return "temporary file written";
    case SaveReplaceStep::TempSynced: return "temporary file synced";
    case SaveReplaceStep::BackupMade: return "backup made";
    case SaveReplaceStep::Renamed: return "renamed";
    case SaveReplaceStep::DirectorySynced: return "directory synced";
  }
  return "unknown step";
}

SaveFileStore::SaveFileStore(std::filesystem::path directory, std::string passphrase)
    : directory_(std::move(directory)),
      savePath_(directory_ / kSaveFileName),
      tempPath_(WithSuffix(savePath_, kSaveTempSuffix)),
      backupPath_(WithSuffix(savePath_, kSaveBackupSuffix)),
      passphrase_(std::move(passphrase)) {}

// [SECTION] Writing

SaveResult<SaveWriteNote> SaveFileStore::Write(const PlayerDataWraper& record) const {
  using Result = SaveResult<SaveWriteNote>;
  auto encrypted = EncryptSaveText(WriteSaveText(record, halvick::build::kSaveModule), passphrase_);
  if (!encrypted) return Result::Failure(savePath_.string() + ": " + encrypted.Error());
  const SaveBytes& bytes = encrypted.Value();

  std::error_code error;
  std::filesystem::create_directories(directory_, error);
  if (error) return Result::Failure(directory_.string() + ": cannot create the directory: " + error.message());

  SaveWriteNote note;
  bool madeTemp = false;
  // A failure removes only the temporary file this write made (a leftover
  // of a cut save may be worth keeping) and leaves "data.dat" alone.
  auto fail = [&](std::string message) {
    if (madeTemp) {
      std::error_code ignored;
      std::filesystem::remove(tempPath_, ignored);
    }
    if (!note.keptAside.empty()) message = note.keptAside + "; " + message;
    return Result::Failure(std::move(message));
  };
  // A simulated crash stops dead: no clean-up, as after a real one.
  auto interrupted = [&](SaveReplaceStep step) {
    return Result::Failure(savePath_.string() + ": write interrupted after step \"" +
                           std::string(SaveReplaceStepName(step)) + "\"");
  };

  // 1. Whatever stands at "data.dat" is either a readable save, nothing, or
  // kept out of harm's way before anything is written.
  FileRead current = ReadOneFile(savePath_, passphrase_);
  if (current.state == FileState::NotAFile) {
    return fail(current.message + "; the progress cannot be saved until it is moved away (nothing was changed)");
  }
  if (current.state == FileState::Damaged) {
    std::string why;
    auto aside = engine::KeepAside(savePath_, why);
    if (!aside) return fail(current.message + "; " + why + "; not saved, so that it is not overwritten");
    note.keptAside = current.message + "; kept it as " + aside->string();
    current.state = FileState::Missing;
  }
  if (!Reached(SaveReplaceStep::DamagedKeptAside)) return interrupted(SaveReplaceStep::DamagedKeptAside);

  // 2. The fresh temporary file replaces a leftover one: first make sure the
  // leftover is not the only readable save.
  if (current.state == FileState::Missing && ReadOneFile(backupPath_, passphrase_).state != FileState::Read &&
      ReadOneFile(tempPath_, passphrase_).state == FileState::Read) {
    if (auto adopted = RenameSaveFile(tempPath_, savePath_); !adopted) return fail(adopted.Error());
    current.state = FileState::Read;
  }
  if (!Reached(SaveReplaceStep::LeftoverAdopted)) return interrupted(SaveReplaceStep::LeftoverAdopted);

  // 3. The new save, complete and on disk, under the temporary name.
  {
    auto out = SaveOutputFile::Create(tempPath_);
    if (!out) return fail(out.Error());
    madeTemp = true;
    if (!Reached(SaveReplaceStep::TempCreated)) return interrupted(SaveReplaceStep::TempCreated);
    std::span<const unsigned char> all(bytes);
    const size_t half = all.size() / 2;
    if (auto appended = out.Value().Append(all.first(half)); !appended) return fail(appended.Error());
    if (!Reached(SaveReplaceStep::TempHalfWritten)) return interrupted(SaveReplaceStep::TempHalfWritten);
    if (auto appended = out.Value().Append(all.subspan(half)); !appended) return fail(appended.Error());
    if (!Reached(SaveReplaceStep::TempWritten)) return interrupted(SaveReplaceStep::TempWritten);
    if (auto synced = out.Value().SyncAndClose(); !synced) return fail(synced.Error());
    if (!Reached(SaveReplaceStep::TempSynced)) return interrupted(SaveReplaceStep::TempSynced);
  }

  // 4. The backup is a second name of the old content, made before the rename
  // so that "data.dat" never goes missing; only a readable save becomes it.
  if (current.state == FileState::Read) {
    if (auto kept = LinkOrCopySaveFile(savePath_, backupPath_); !kept) return fail(kept.Error());
  }
  if (!Reached(SaveReplaceStep::BackupMade)) return interrupted(SaveReplaceStep::BackupMade);

  // 5, 6. The switch, then the directory entry on disk.
  if (auto renamed = RenameSaveFile(tempPath_, savePath_); !renamed) return fail(renamed.Error());
  madeTemp = false;
  if (!Reached(SaveReplaceStep::Renamed)) return interrupted(SaveReplaceStep::Renamed);

  if (auto synced = SyncSaveDirectory(directory_); !synced) {
    return fail(synced.Error() + " (\"data.dat\" holds the new save, which may not survive a power loss)");
  }
  if (!Reached(SaveReplaceStep::DirectorySynced)) return interrupted(SaveReplaceStep::DirectorySynced);
  return Result::Success(std::move(note));
}

// [SECTION] Reading

SaveReadResult SaveFileStore::Read() const {
  FileRead main = ReadOneFile(savePath_, passphrase_);
  if (main.state == FileState::Read) return SaveReadResult{SaveReadStatus::Ok, std::move(main.record), {}, {}};

  std::string problem = main.state == FileState::Missing ? savePath_.string() + ": missing" : main.message;
  if (main.state == FileState::Damaged) {
    // Kept for inspection, out of the way of the next save.
    std::string why;
    auto aside = engine::KeepAside(savePath_, why);
    problem += aside ? "; kept it as " + aside->string() : "; " + why;
  }

  FileRead backup = ReadOneFile(backupPath_, passphrase_);
  if (backup.state == FileState::Read) {
    return SaveReadResult{SaveReadStatus::Ok, std::move(backup.record), SaveReadSource::Backup,
                          problem + "; read the backup " + backupPath_.string() + " instead"};
  }
  problem += backup.state == FileState::Missing ? "; no backup " + backupPath_.string() : "; " + backup.message;

  FileRead leftover = ReadOneFile(tempPath_, passphrase_);
  if (leftover.state == FileState::Read) {
    return SaveReadResult{SaveReadStatus::Ok, std::move(leftover.record), SaveReadSource::Leftover,
                          problem + "; read the complete " + tempPath_.string() + " of an interrupted save instead"};
  }
  if (main.state == FileState::Missing && backup.state == FileState::Missing) return SaveReadResult{};
  return SaveReadResult{SaveReadStatus::Damaged, {}, {}, std::move(problem)};
}

}  // namespace Tobrenn::Halvick
