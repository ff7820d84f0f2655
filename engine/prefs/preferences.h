// The key-value preferences: integer values by string key.
//
// The start-up code opens the store on a folder (the user's configuration
// folder of the application, or an explicit data folder) once its engine is
// made; everything else reads and writes through the static calls. Before
// Open, and after Close, values live in memory only and Save fails. The open
// store is state of the run (engine_context.h): it goes with the engine,
// unsaved changes too. Main thread only.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/prefs/preference_store.h"

namespace engine {

class Preferences {
 public:
  // Name of the file inside the folder given to Open.
  static constexpr const char* kFileName = "prefs.json";

  // Uses "<folder>/prefs.json", read on first use. Unsaved changes of the
  // store opened before are dropped: save first.
  static void Open(const std::filesystem::path& folder);
  // Drops the store (unsaved changes too) and returns to memory only.
  static void Close();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Flushes to the file atomically and durably; false when that failed (logged).
  static bool Save();
  // A loading point: room for saves and new keys in play (PreferenceStore).
  static void KeepHeadroom();

  // The open store (memory-only when none is open).
  static PreferenceStore& Store();
};

}  // namespace engine
