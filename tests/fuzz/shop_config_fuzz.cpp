// Fuzz target of the shop catalogue: arbitrary bytes as Shop/ShopConfig.json.
// Whatever the input, reading gives a catalogue or an error naming the file;
// an accepted one has the default item in both lists, no code twice, and at
// most the stated number of items.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "game/data/shop_config.h"
#include "game/foundation/config.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Require(bool condition, const char* what) { fuzz::Require(condition, "shop_config_fuzz", what); }

void CheckList(const std::vector<ShopItemConfig>& items) {
  Require(!items.empty() && items.size() <= ShopConfig::MAX_ITEMS, "a list empty or beyond the limit");
  std::set<std::string> codes;
  for (const auto& item : items) {
    Require(!item.code.empty(), "an item without a code");
    Require(codes.insert(item.code).second, "a code twice");
  }
  Require(codes.contains(Tobrenn::Halvick::Config::DEFAULT_CODE), "no default item");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<ShopConfig> config = ShopConfig::Parse(text, "Shop/ShopConfig.json", error);
  Require(config.has_value() == error.empty(), "a catalogue or an error, never both");
  if (!config) {
    fuzz::RequireNamesFile(error, "Shop/ShopConfig.json", "shop_config_fuzz");
    return 0;
  }
  CheckList(config->characterItems);
  CheckList(config->cubeItems);
  return 0;
}
