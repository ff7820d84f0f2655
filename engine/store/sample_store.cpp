#include "engine/store/sample_store.h"

#include <algorithm>
#include <array>

#include "engine/prefs/preferences.h"

namespace engine {
namespace {
constexpr std::string_view kKeyPrefix = "purchase.";
}  // namespace

std::string SampleStore::Key(std::string_view product) {
  std::string key(kKeyPrefix);
  key.append(product);
  return key;
}

bool SampleStore::IsOwned(std::string_view product) {
  // Asked in play (before each full-screen ad): the key is put together on
  // the stack when it fits.
  std::array<char, 96> key;
  if (kKeyPrefix.size() + product.size() > key.size()) return Preferences::GetInt(Key(product), 0) == 1;
  const auto end = std::copy(product.begin(), product.end(), std::copy(kKeyPrefix.begin(), kKeyPrefix.end(), key.begin()));
  return Preferences::GetInt(std::string_view(key.data(), static_cast<size_t>(end - key.begin())), 0) == 1;
}

bool SampleStore::Buy(std::string_view product) {
  Preferences::SetInt(Key(product), 1);
  return Preferences::Save();
}

}  // namespace engine
