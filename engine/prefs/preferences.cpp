/*
 * Forwards the static preference calls to one PreferenceStore kept in the engine context's state.
 * That state starts with a memory-only store, and Open and Close replace the store rather than
 * clear it, so the calls find one to work on before, between and after them.
 */
#include "engine/prefs/preferences.h"

#include <memory>

#include "engine/core/engine_context.h"

namespace engine {
namespace {

// The store of the run; replaced by Open and Close.
struct PreferencesState {
  std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(std::filesystem::path());
};

std::unique_ptr<PreferenceStore>& ContextPreferenceStore() {
  return EngineContext::CurrentState<PreferencesState>().store;
}

}  // namespace

void Preferences::Open(const std::filesystem::path& folder) {
  ContextPreferenceStore() = std::make_unique<PreferenceStore>(folder / kFileName);
}

void Preferences::Close() { ContextPreferenceStore() = std::make_unique<PreferenceStore>(std::filesystem::path()); }

// The reference is good only until the next Open or Close, which destroys the store behind it;
// fetch it again instead of keeping it.
PreferenceStore& Preferences::Store() { return *ContextPreferenceStore(); }

int Preferences::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void Preferences::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
bool Preferences::HasKey(std::string_view key) { return Store().HasKey(key); }
void Preferences::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }
bool Preferences::Save() { return Store().Save(); }
void Preferences::KeepHeadroom() { Store().KeepHeadroom(); }

}  // namespace engine
