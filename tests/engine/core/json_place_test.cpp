/*
 * Builds places in a JSON document by chaining a parent with a key or an index, then checks the
 * pointer text they spell and the log messages made from it.
 */
#include "engine/core/json_place.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace engine {
namespace {

TEST(JsonPlace, SpellsAJsonPointerOnlyWhenAsked) {
  const JsonPlace top;
  const JsonPlace roads(top, "roads");
  const JsonPlace road(roads, size_t{2});
  EXPECT_TRUE(top.IsTop());
  EXPECT_EQ(top.Pointer(), "");
  EXPECT_EQ(JsonPlace(road, "prefab").Pointer(), "/roads/2/prefab");

  // Key -> pointer: escaped as RFC 6901 says, shown safely in a log.
  const std::string longKey(70, 'k');
  // 65 bytes: a cut at 64 would split the last character, so the expected text keeps only 63.
  const std::string cutInCharacter = std::string(63, 'k') + "\xc3\xa9";
  const std::pair<std::string, std::string> keys[] = {
      {"a~b/c", "/a~0b~1c"},
      {"", "/"},
      {"a\nb\x7f", "/a?b?"},
      {longKey, "/" + std::string(64, 'k') + "..."},
      {cutInCharacter, "/" + std::string(63, 'k') + "..."},  // not inside the two bytes of the last character
  };
  for (const auto& [key, pointer] : keys) EXPECT_EQ(JsonPlace(top, key).Pointer(), pointer) << key;
}

TEST(JsonPlace, GoesOnBelowASpeltPointer) {
  const JsonPlace component = JsonPlace::At("/roots/0/components/2");
  EXPECT_FALSE(component.IsTop());
  // A place started from pointer text takes further keys and indexes like one built step by step.
  EXPECT_EQ(JsonPlace(JsonPlace(component, "size"), size_t{1}).Pointer(), "/roots/0/components/2/size/1");
  EXPECT_TRUE(JsonPlace::At("").IsTop());
}

TEST(JsonPlace, MessagesNameTheFileThenThePlace) {
  const JsonPlace top;
  EXPECT_EQ(PlacedMessage("Level/Level_3.json", JsonPlace(top, "roads"), "missing"),
            "Level/Level_3.json: /roads: missing");
  // The top's pointer is empty, so its part of the message is left out along with its separator.
  EXPECT_EQ(PlacedMessage("Level/Level_3.json", top, "expected an object"), "Level/Level_3.json: expected an object");
}

}  // namespace
}  // namespace engine
