#include "engine/core/json_place.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(JsonPlace, SpellsAJsonPointerOnlyWhenAsked) {
  const JsonPlace top;
  const JsonPlace roads(top, "roads");
  const JsonPlace road(roads, size_t{2});
  EXPECT_TRUE(top.IsTop());
  EXPECT_EQ(top.Pointer(), "");
  EXPECT_EQ(JsonPlace(road, "prefab").Pointer(), "/roads/2/prefab");

  struct Case {
    const char* name;
    std::string key;
    const char* pointer;
  };
  const Case cases[] = {
      {"tilde and slash escaped", "a~b/c", "/a~0b~1c"},
      {"empty key", "", "/"},
      {"control characters shown", "a\nb\x7f", "/a?b?"},
      {"long key cut", std::string(70, 'k'), nullptr},
      {"cut between characters", std::string(63, 'k') + "\xc3\xa9", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pointer = JsonPlace(top, c.key).Pointer();
    if (c.pointer != nullptr) {
      EXPECT_EQ(pointer, c.pointer);
    } else {
      EXPECT_EQ(pointer, "/" + std::string(63, 'k') + (c.key.size() == 70 ? "k..." : "..."));
    }
  }
}

TEST(JsonPlace, GoesOnBelowASpeltPointer) {
  const JsonPlace component = JsonPlace::At("/roots/0/components/2");
  EXPECT_FALSE(component.IsTop());
  EXPECT_EQ(JsonPlace(JsonPlace(component, "size"), size_t{1}).Pointer(), "/roots/0/components/2/size/1");
  EXPECT_TRUE(JsonPlace::At("").IsTop());
}

TEST(JsonPlace, MessagesNameTheFileThenThePlace) {
  const JsonPlace top;
  EXPECT_EQ(PlacedMessage("Level/Level_3.json", JsonPlace(top, "roads"), "missing"),
            "Level/Level_3.json: /roads: missing");
  EXPECT_EQ(PlacedMessage("Level/Level_3.json", top, "expected an object"), "Level/Level_3.json: expected an object");
}

}  // namespace
}  // namespace engine
