#include "game/data/save_file_store.h"

#include <system_error>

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

enum class FileState { Missing, Read, Damaged };

struct FileRead {
  FileState state = FileState::Missing;
  PlayerDataWraper record;
  std::string message;
};

FileRead ReadOneFile(const std::filesystem::path& path, std::string_view passphrase) {
  auto damaged = [&](const std::string& why) {
    return FileRead{FileState::Damaged, {}, why.starts_with(path.string()) ? why : path.string() + ": " + why};
  };
  auto bytes = ReadSaveFileBytes(path, kMaxSaveFileSize);
  if (!bytes) return damaged(bytes.Error());
  if (!bytes.Value()) return FileRead{};
  auto text = DecryptSaveText(*bytes.Value(), passphrase);
  if (!text) return damaged(text.Error());
  auto record = ReadSaveText(text.Value());
  if (!record) return damaged(record.Error());
  return FileRead{FileState::Read, std::move(record).Value(), {}};
}

}  // namespace

std::string_view SaveReplaceStepName(SaveReplaceStep step) {
  switch (step) {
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

SaveResult<void> SaveFileStore::Write(const PlayerDataWraper& record) const {
  using Result = SaveResult<void>;
  auto encrypted = EncryptSaveText(WriteSaveText(record, halvick::build::kSaveModule), passphrase_);
  if (!encrypted) return Result::Failure(savePath_.string() + ": " + encrypted.Error());
  const SaveBytes& bytes = encrypted.Value();

  std::error_code error;
  std::filesystem::create_directories(directory_, error);
  if (error) return Result::Failure(directory_.string() + ": cannot create the directory: " + error.message());

  // Before the rename a failure removes the temporary file and leaves "data.dat" alone.
  auto fail = [&](const std::string& message) {
    std::error_code ignored;
    std::filesystem::remove(tempPath_, ignored);
    return Result::Failure(message);
  };
  // A simulated crash stops dead: no clean-up, as after a real one.
  auto interrupted = [&](SaveReplaceStep step) {
    return Result::Failure(savePath_.string() + ": write interrupted after step \"" +
                           std::string(SaveReplaceStepName(step)) + "\"");
  };

  {
    auto out = SaveOutputFile::Create(tempPath_);
    if (!out) return fail(out.Error());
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

  // The backup is a second name of the old content, made before the rename so
  // that "data.dat" never goes missing.
  bool hadSave = std::filesystem::exists(savePath_, error);
  if (error) return fail(savePath_.string() + ": cannot inspect: " + error.message());
  if (hadSave) {
    if (auto kept = LinkOrCopySaveFile(savePath_, backupPath_); !kept) return fail(kept.Error());
  }
  if (!Reached(SaveReplaceStep::BackupMade)) return interrupted(SaveReplaceStep::BackupMade);

  if (auto renamed = RenameSaveFile(tempPath_, savePath_); !renamed) return fail(renamed.Error());
  if (!Reached(SaveReplaceStep::Renamed)) return interrupted(SaveReplaceStep::Renamed);

  if (auto synced = SyncSaveDirectory(directory_); !synced) {
    return Result::Failure(synced.Error() + " (\"data.dat\" holds the new save, which may not survive a power loss)");
  }
  if (!Reached(SaveReplaceStep::DirectorySynced)) return interrupted(SaveReplaceStep::DirectorySynced);
  return Result::Success();
}

// [SECTION] Reading

SaveReadResult SaveFileStore::Read() const {
  FileRead main = ReadOneFile(savePath_, passphrase_);
  if (main.state == FileState::Read) return SaveReadResult{SaveReadStatus::Ok, std::move(main.record), false, {}};

  FileRead backup = ReadOneFile(backupPath_, passphrase_);
  if (main.state == FileState::Missing && backup.state == FileState::Missing) return SaveReadResult{};

  std::string mainProblem = main.state == FileState::Missing ? savePath_.string() + ": missing" : main.message;
  if (backup.state == FileState::Read) {
    return SaveReadResult{SaveReadStatus::Ok, std::move(backup.record), true,
                          mainProblem + "; read the backup " + backupPath_.string() + " instead"};
  }
  std::string message = mainProblem;
  message += backup.state == FileState::Missing ? "; no backup " + backupPath_.string() : "; " + backup.message;
  return SaveReadResult{SaveReadStatus::Damaged, {}, false, std::move(message)};
}

}  // namespace Tobrenn::Halvick
