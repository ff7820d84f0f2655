// Integer values by string key, kept in one JSON file: {"key": 1, ...}.
//
// The file is read on first use. A missing file is an empty store; a damaged
// one (bad syntax, a value that is not a 32-bit integer) also reads as empty,
// is reported once with its name and the place of the fault, and is moved
// aside to "<file>.damaged" by the next Save, which writes a fresh file.
// Changes live in memory until Save. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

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

  const std::filesystem::path& File() const { return file_; }

 private:
  void EnsureLoaded();
  void Load();

  std::filesystem::path file_;
  std::map<std::string, int, std::less<>> values_;
  bool loaded_ = false;
  bool dirty_ = false;
  bool damaged_ = false;  // the file on disk is unreadable and must be replaced
  bool warnedMemoryOnly_ = false;
};

}  // namespace engine
