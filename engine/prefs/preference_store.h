// Integer values by string key, kept in one JSON file: {"key": 1, ...}.
//
// The file is read on first use, never through a link and never waiting on a
// FIFO. A missing file is an empty store. A file that cannot be read as a
// whole (bad syntax, a folder, a link, too large) reads as empty; an entry
// that is not a 32-bit integer (a string, 1e999) is dropped alone, so its key
// reads as the caller's default and the other keys keep their values. Either
// is reported in one warning naming the file and the place, and the next Save
// moves the file aside to "<file>.damaged" (or the next free ".damaged.N")
// before it writes a fresh one. Changes live in memory until Save; a failing
// Save is reported once for each distinct reason. Main thread only.
//
// Saving is done at once, even in play (a dismissed dialog), so the store
// keeps its text buffer and a few spare entries; KeepHeadroom at a loading
// point makes room, and later saves and new keys then allocate nothing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/durable_file.h"
#include "engine/prefs/preference_text.h"

namespace engine {

class PreferenceStore {
 public:
  // An empty path makes a memory-only store whose Save always fails.
  explicit PreferenceStore(std::filesystem::path file);

  int GetInt(std::string_view key, int defaultValue);
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the values atomically and durably when anything changed since the
  // last save or load. False (with a logged error) when the file could not be
  // written; the values stay in memory for a later try.
  bool Save();
  // A loading point: room for the saved text and for a few more keys.
  void KeepHeadroom();

  const std::filesystem::path& File() const { return writer_.File(); }

 private:
  void EnsureLoaded();
  void Load();
  void ReportSaveFailure(const std::string& error);

  // Entries made ahead: a key up to this long fits without allocating.
  static constexpr std::size_t kSpareKeys = 4;
  static constexpr std::size_t kSpareKeyLength = 32;

  DurableFile writer_;
  PreferenceValues values_;
  std::vector<PreferenceValues::node_type> spare_;  // entries to reuse for new keys
  std::string text_;                                // the text of the last save
  bool loaded_ = false;
  bool dirty_ = false;
  bool damaged_ = false;  // the file on disk is unreadable and must be replaced
  bool warnedMemoryOnly_ = false;
  std::string lastSaveError_;  // the save failure reported last; empty after a good save
};

}  // namespace engine
