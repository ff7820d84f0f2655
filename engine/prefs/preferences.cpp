#include "engine/prefs/preferences.h"

#include <memory>

namespace engine {
namespace {

// Owned here for the whole process; replaced by Open and Close.
std::unique_ptr<PreferenceStore>& Current() {
  static std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(std::filesystem::path());
  return store;
}

}  // namespace

void Preferences::Open(const std::filesystem::path& folder) {
  Current() = std::make_unique<PreferenceStore>(folder / kFileName);
}

void Preferences::Close() { Current() = std::make_unique<PreferenceStore>(std::filesystem::path()); }

PreferenceStore& Preferences::Store() { return *Current(); }

int Preferences::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void Preferences::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
bool Preferences::HasKey(std::string_view key) { return Store().HasKey(key); }
void Preferences::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }
bool Preferences::Save() { return Store().Save(); }

}  // namespace engine
