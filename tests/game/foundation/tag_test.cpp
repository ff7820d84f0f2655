// Tags are compared case-sensitively against the authored strings.
#include "game/foundation/tag.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using Tobrenn::Halvick::Tag;

// Sets tags on plain game objects through Tag constants and checks that CompareTag accepts the
// exact string behind the constant, while a different letter case or another tag of the same
// family is refused.
class TagTest : public testing_support::EngineTest {};

TEST_F(TagTest, ComparesCaseSensitively) {
  auto* corner = engine::GameObject::Create("Corner");
  corner->SetTag(Tag::TAG_CORNER);
  EXPECT_TRUE(corner->CompareTag("Turn"));
  EXPECT_FALSE(corner->CompareTag("turn"));
  auto* single = engine::GameObject::Create("Block");
  single->SetTag(Tag::TAG_OBSTACLE_SINGLE);
  EXPECT_TRUE(single->CompareTag("ObstacleSingle"));
  EXPECT_FALSE(single->CompareTag(Tag::TAG_OBSTACLE));
}

}  // namespace
