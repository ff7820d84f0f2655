/*
 * Builds the shop catalogue from a file, from text or from a parsed document; each form hands over
 * to the next, so all checks sit in one reader. The reader goes through the character list and
 * then the cube list, and stops at the first problem, leaving one message in the caller's error
 * string. A catalogue is returned only when both lists pass. The built-in default skips the parser
 * and is put together directly.
 */
#include "game/data/shop_config.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/resource/content_files.h"
#include "game/foundation/config.h"

namespace {

using nlohmann::json;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<engine::Color> ParseHexColor(const std::string& text) {
  // The length check comes first: it makes text[0] valid and leaves whole digit pairs, so text[i +
  // 1] below stays in range.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha stays 1 when only six digits are given: "#FF8000" gives 1, 128/255 (about 0.5), 0 and 1.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

using engine::JsonPlace;

// Every check returns false through Fail, and callers must return at once, because a later Fail
// would overwrite the message.
class CatalogueReader {
 public:
  CatalogueReader(std::string_view fileName, std::string& error) : fileName_(fileName), error_(error) {}

  bool ReadList(const json& root, const char* key, bool isCube, std::vector<ShopItemConfig>& out) {
    const JsonPlace top;
    const JsonPlace list(top, key);
    auto it = root.find(key);
    if (it == root.end() || !it->is_array()) return Fail(list, "expected an array of items");
    if (it->empty()) return Fail(list, "the list is empty; it needs at least the default item");
    if (it->size() > ShopConfig::MAX_ITEMS) {
      return Fail(list, std::to_string(it->size()) + " items, at most " + std::to_string(ShopConfig::MAX_ITEMS));
    }
    // Codes are unique within one list only; a character and a cube may share a code, as the
    // default items do.
    std::set<std::string> codes;
    for (size_t i = 0; i < it->size(); ++i) {
      const JsonPlace at(list, i);
      ShopItemConfig item;
      if (!ReadItem((*it)[i], at, isCube, item)) return false;
      // The set keeps its own copy of the code, so the item can be moved into the list afterwards.
      if (!codes.insert(item.code).second) {
        return Fail(JsonPlace(at, "code"), "code \"" + item.code + "\" is used twice");
      }
      out.push_back(std::move(item));
    }
    if (!codes.contains(Tobrenn::Halvick::Config::DEFAULT_CODE)) {
      return Fail(list, std::string("no item has the default code \"") + Tobrenn::Halvick::Config::DEFAULT_CODE +
                            "\"");
    }
    return true;
  }

  bool Fail(const JsonPlace& at, const std::string& what) {
    error_ = engine::PlacedMessage(fileName_, at, what);
    return false;
  }

 private:
  bool ReadItem(const json& entry, const JsonPlace& at, bool isCube, ShopItemConfig& item) {
    if (!entry.is_object()) return Fail(at, std::string("expected an object, found ") + engine::JsonKind(entry));
    // Unknown names are refused so that a misspelt optional field is reported instead of silently
    // ignored. A new field has to be added to this set as well as read below.
    for (const auto& [field, value] : entry.items()) {
      static const std::set<std::string> kFields = {"code", "name", "sprite", "mat", "prefab", "skidMarkColor"};
      if (!kFields.contains(field)) return Fail(JsonPlace(at, field), "unknown field");
    }
    if (!Text(entry, at, "code", true, item.code)) return false;
    // Required means only that the key is present; an empty string gets through Text, so the code
    // needs its own check.
    if (item.code.empty()) return Fail(JsonPlace(at, "code"), "the code is empty");
    if (!Text(entry, at, "name", false, item.name)) return false;
    if (!Text(entry, at, "sprite", true, item.sprite)) return false;
    if (!Text(entry, at, "prefab", true, item.prefab)) return false;
    // Required for cubes. A character may leave it out, but a value given there is still checked
    // and stored.
    if (!Text(entry, at, "mat", isCube, item.mat)) return false;
    std::string color;
    if (!Text(entry, at, "skidMarkColor", false, color)) return false;
    // A missing or empty color keeps the item's white default.
    if (!color.empty()) {
      auto parsed = ParseHexColor(color);
      if (!parsed) {
        return Fail(JsonPlace(at, "skidMarkColor"), "expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + color + "\"");
      }
      item.skidMarkColor = *parsed;
    }
    return true;
  }

  // Leaves the output untouched when an optional field is absent, so defaults survive. An explicit
  // null is not absence and fails as a non-string.
  bool Text(const json& entry, const JsonPlace& at, const char* field, bool required, std::string& out) {
    const JsonPlace here(at, field);
    auto it = entry.find(field);
    if (it == entry.end()) return required ? Fail(here, "missing") : true;
    if (!it->is_string()) return Fail(here, std::string("expected a string, found ") + engine::JsonKind(*it));
    out = it->get<std::string>();
    return true;
  }

  std::string_view fileName_;
  std::string& error_;
};

}  // namespace

std::optional<ShopConfig> ShopConfig::Parse(std::string_view text, std::string_view fileName, std::string& error) {
  json root;
  engine::JsonTextError failure;
  if (!engine::ParseJsonText(text, root, failure)) {
    error = failure.Message(fileName);
    return std::nullopt;
  }
  return FromJson(root, fileName, error);
}

std::optional<ShopConfig> ShopConfig::FromJson(const nlohmann::json& root, std::string_view fileName,
                                               std::string& error) {
  CatalogueReader reader(fileName, error);
  if (!root.is_object()) {
    // The empty place stands for the document root.
    reader.Fail({}, "expected an object with \"characterItems\" and \"cubeItems\"");
    return std::nullopt;
  }
  ShopConfig config;
  if (!reader.ReadList(root, "characterItems", false, config.characterItems)) return std::nullopt;
  if (!reader.ReadList(root, "cubeItems", true, config.cubeItems)) return std::nullopt;
  return config;
}

std::optional<ShopConfig> ShopConfig::LoadFile(const std::filesystem::path& path, std::string& error) {
  std::string text;
  if (engine::ReadContentFile(path, path.string(), text, error) != engine::ContentFileStatus::Found) {
    // A message already set by the file read is kept; this one fills in only when there is none,
    // so the string must be empty on entry.
    if (error.empty()) error = path.string() + ": no such file";
    return std::nullopt;
  }
  return Parse(text, path.string(), error);
}

// These items keep the reader's own rules: one entry per list with the default code, and a
// material for the cube.
ShopConfig ShopConfig::DefaultItems() {
  ShopConfig config;
  ShopItemConfig character;
  character.code = Tobrenn::Halvick::Config::DEFAULT_CODE;
  character.sprite = "Sprite/Shop/Character_0";
  character.prefab = "Characters/Character_01";
  ShopItemConfig cube;
  cube.code = Tobrenn::Halvick::Config::DEFAULT_CODE;
  cube.sprite = "Sprite/Shop/Cube_0";
  cube.mat = "Material/Cube_0";
  cube.prefab = "Cube/Cube";
  config.characterItems.push_back(character);
  config.cubeItems.push_back(cube);
  return config;
}

