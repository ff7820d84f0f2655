// The shop catalogue: the shipped file, and bad catalogues reported with the
// file and the place.
#include "game/data/shop_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "game/foundation/config.h"

namespace {

using Tobrenn::Halvick::Config;

TEST(ShopConfig, ShippedCatalogueHasTwelveOfEachWithDefaultsFirst) {
  std::string error;
  // HALVICK_CONTENT_DIR is a macro that the build has to define as the content folder. The test
  // reads the real file, so editing the catalogue can make it fail.
  auto config = ShopConfig::LoadFile(std::filesystem::path(HALVICK_CONTENT_DIR) / "Shop/ShopConfig.json", error);
  ASSERT_TRUE(config) << error;
  // The sizes are asserted, not just expected, because items 0 and 1 are indexed below and a short
  // list would be read out of bounds.
  ASSERT_EQ(config->characterItems.size(), 12u);
  ASSERT_EQ(config->cubeItems.size(), 12u);
  EXPECT_EQ(config->characterItems[0].code, Config::DEFAULT_CODE);
  EXPECT_EQ(config->cubeItems[0].code, Config::DEFAULT_CODE);
  // Looping over pointers avoids copying the lists and works because both have the same type.
  for (const auto* list : {&config->characterItems, &config->cubeItems}) {
    std::set<std::string> names;
    for (const auto& item : *list) {
      EXPECT_EQ(item.code.size(), 6u) << item.code;
      EXPECT_TRUE(std::all_of(item.code.begin(), item.code.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
      EXPECT_FALSE(item.sprite.empty());
      EXPECT_FALSE(item.prefab.empty());
      names.insert(item.name);
    }
    // A set drops repeats, so equal sizes mean that no two items in a list share a name: with one
    // shared pair, 12 items would leave 11 names.
    EXPECT_EQ(names.size(), list->size());
  }
  for (const auto& cube : config->cubeItems) EXPECT_FALSE(cube.mat.empty()) << cube.code;
  // Characters carry no material, and their skid colour stays at white, the value an item gets
  // when the field is left out.
  for (const auto& character : config->characterItems) {
    EXPECT_TRUE(character.mat.empty());
    EXPECT_EQ(character.skidMarkColor, engine::Color::White());
  }
  EXPECT_EQ(config->cubeItems[0].mat, "Material/Cube_0");
  // Shows that a colour from the shipped file reaches the item, which a loader that left
  // everything white would fail.
  EXPECT_NE(config->cubeItems[1].skidMarkColor, engine::Color::White());
}

TEST(ShopConfig, ReadsColoursAndOptionalFields) {
  std::string error;
  auto config = ShopConfig::Parse(R"({
    "characterItems": [{"code": "aaaaaa", "sprite": "S/c", "prefab": "P/c"}],
    "cubeItems": [{"code": "aaaaaa", "sprite": "S/q", "prefab": "P/q", "mat": "M/q", "skidMarkColor": "#FF000080"},
                  {"code": "bbbbbb", "sprite": "S/r", "prefab": "P/r", "mat": "M/r"}]
  })", "test.json", error);
  ASSERT_TRUE(config) << error;
  // Eight digits add alpha after red, green and blue: 80 in hex is 128, so alpha is 128/255, about
  // 0.5. The outer parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(config->cubeItems[0].skidMarkColor, (engine::Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
  EXPECT_EQ(config->cubeItems[1].skidMarkColor, engine::Color::White());
  EXPECT_EQ(config->characterItems[0].name, "");
}

TEST(ShopConfig, BadCataloguesNameTheFileAndThePlace) {
  // These two are the smallest valid items; a cube needs "mat" and a character does not. The cases
  // reuse them so that the rest of a catalogue stays valid around the mistake under test.
  const std::string character = R"({"code": "aaaaaa", "sprite": "s", "prefab": "p"})";
  const std::string cube = R"({"code": "aaaaaa", "sprite": "s", "prefab": "p", "mat": "m"})";
  struct Case {
    const char* name;
    std::string text;
    const char* expected;
  };
  // Indexes in the paths count from zero, so a repeated code is reported at its second use, item
  // 1. The misspelt "sprit" also leaves "sprite" missing, and the unknown field must be the one
  // reported.
  const Case cases[] = {
      {"syntax", "{\n  \"characterItems\": [\n    {\"code\": }\n", "shop.json: line 3, column"},
      {"not an object", "[]", "shop.json: expected an object"},
      {"missing list", R"({"characterItems": [)" + character + "]}", "shop.json: /cubeItems: expected an array"},
      {"empty list", R"({"characterItems": [], "cubeItems": [)" + cube + "]}", "shop.json: /characterItems: the list is empty"},
      {"missing field", R"({"characterItems": [)" + character + R"(], "cubeItems": [)" + cube +
                            R"(, {"code": "bbbbbb", "sprite": "s", "prefab": "p"}]})",
       "shop.json: /cubeItems/1/mat: missing"},
      {"wrong type", R"({"characterItems": [{"code": 7, "sprite": "s", "prefab": "p"}], "cubeItems": [)" + cube + "]}",
       "shop.json: /characterItems/0/code: expected a string, found an integer"},
      {"unknown field", R"({"characterItems": [{"code": "aaaaaa", "sprit": "s", "prefab": "p"}], "cubeItems": [)" +
                            cube + "]}",
       "shop.json: /characterItems/0/sprit: unknown field"},
      {"twice", R"({"characterItems": [)" + character + "," + character + R"(], "cubeItems": [)" + cube + "]}",
       "shop.json: /characterItems/1/code: code \"aaaaaa\" is used twice"},
      {"no default", R"({"characterItems": [{"code": "bbbbbb", "sprite": "s", "prefab": "p"}], "cubeItems": [)" +
                         cube + "]}",
       "shop.json: /characterItems: no item has the default code \"aaaaaa\""},
      {"bad colour", R"({"characterItems": [)" + character +
                         R"(], "cubeItems": [{"code": "aaaaaa", "sprite": "s", "prefab": "p", "mat": "m", "skidMarkColor": "red"}]})",
       "shop.json: /cubeItems/0/skidMarkColor: expected \"#RRGGBB\""},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so a message left by an earlier case cannot satisfy a later
    // one.
    std::string error;
    EXPECT_FALSE(ShopConfig::Parse(c.text, "shop.json", error)) << c.name;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the message must begin with the file name, and its tail is free.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.name << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(ShopConfig::LoadFile("/nonexistent/ShopConfig.json", error));
  // LoadFile reports the whole path it was given, and the full message is compared here, not just
  // its beginning.
  EXPECT_EQ(error, "/nonexistent/ShopConfig.json: no such file");
}

}  // namespace
