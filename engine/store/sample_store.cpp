#include "engine/store/sample_store.h"

#include "engine/prefs/preferences.h"

namespace engine {

std::string SampleStore::Key(std::string_view product) {
  std::string key = "purchase.";
  key.append(product);
  return key;
}

bool SampleStore::IsOwned(std::string_view product) { return Preferences::GetInt(Key(product), 0) == 1; }

bool SampleStore::Buy(std::string_view product) {
  Preferences::SetInt(Key(product), 1);
  return Preferences::Save();
}

}  // namespace engine
