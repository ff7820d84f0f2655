// The shop catalogue: which characters and cube skins exist, with their codes
// and the art they use. Authored content, read from the resource path
// "Shop/ShopConfig" (content/Shop/ShopConfig.json).
//
// Art is named by resource path; an empty path means none.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/color.h"

class ShopItemConfig {
 public:
  std::string code;
  std::string sprite;                                  // shop icon
  std::string mat;                                     // cube skin material; empty for characters
  std::string prefab;                                  // model template
  engine::Color skidMarkColor = engine::Color::White();
  std::string name;                                    // shown in the shop preview
};

class ShopConfig {
 public:
  // Resource path of the catalogue, below the content folder.
  static constexpr const char* RESOURCE_PATH = "Shop/ShopConfig";

  std::vector<ShopItemConfig> characterItems;
  std::vector<ShopItemConfig> cubeItems;

  // Most items of each list (the shop pages show twelve).
  static constexpr size_t MAX_ITEMS = 120;

  // Parses catalogue text; on bad content returns none and sets `error` to a
  // message naming `fileName` and the place (line and column, or the JSON
  // pointer of the entry: "Shop/ShopConfig.json: /cubeItems/3/mat: missing").
  static std::optional<ShopConfig> Parse(std::string_view text, std::string_view fileName, std::string& error);
  // The same from a parsed document.
  static std::optional<ShopConfig> FromJson(const nlohmann::json& document, std::string_view fileName,
                                            std::string& error);
  // Reads and parses a catalogue file.
  static std::optional<ShopConfig> LoadFile(const std::filesystem::path& path, std::string& error);
  // What a run uses when its catalogue cannot be read: the default character
  // and cube skin only.
  static ShopConfig DefaultItems();
};
