/*
 * Builds objects from templates and checks the result against the JSON text: fields, references,
 * nested instances, placement and Awake order. Most tests write files, load a template by path and
 * pass it to Instantiate, which fills in fields and references for the whole tree before the first
 * Awake. Linker records what it sees in Awake and the fixture logs the calls, so both show whether
 * that order holds. Templates named inside others are loaded along with them, and the last test
 * does without files altogether.
 */
#include <gtest/gtest.h>

#include "engine/resource/instantiate.h"
#include "engine/resource/template.h"
#include "tests/engine/resource/content_fixture.h"
#include "tests/support/near.h"

namespace {

using engine::GameObject;
using engine::Instantiate;
using engine::Resources;
using engine::Transform;
using resource_test::ContentTest;
using resource_test::Linker;
using resource_test::Probe;
using resource_test::Target;

using testing_support::Near;

using TemplateInstantiate = ContentTest;

TEST_F(TemplateInstantiate, ResolvesReferencesInsideTheTreeBeforeAnyAwake) {
  // A path starts at the object that holds the component. On Hand, "." is Hand itself and "../.."
  // climbs through Arm to Rig. The "component" key names the wanted type outright; without it the
  // field's own type decides, as with raw, which finds the same Target.
  Write("Pieces/Rig", R"({
    "name": "Rig", "tag": "Turn", "hideFlags": 4,
    "components": [{"type": "Linker",
                    "target": {"ref": "Arm/Hand", "component": "Target"},
                    "holder": {"ref": "Arm"},
                    "pivot": {"ref": "Arm/Hand"},
                    "raw": {"ref": "./Arm/Hand"}}],
    "children": [
      {"name": "Arm", "children": [
        {"name": "Hand", "components": [{"type": "Target", "value": 7},
                                        {"type": "Linker", "target": {"ref": "."}, "holder": {"ref": "../.."}}]}]}
    ]})");
  auto rig = Resources::LoadTemplate("Pieces/Rig");
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->objectCount(), 3u);

  GameObject* root = Instantiate(rig.get());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Rig");
  EXPECT_EQ(root->tag(), "Turn");
  EXPECT_EQ(root->hideFlags(), 4u);
  Transform* hand = root->transform()->Find("Arm/Hand");
  ASSERT_NE(hand, nullptr);
  auto* linker = root->GetComponent<Linker>();
  EXPECT_EQ(linker->target.get(), hand->GetComponent<Target>());
  EXPECT_EQ(linker->raw, hand->GetComponent<Target>());
  EXPECT_EQ(linker->holder.get(), hand->parent()->gameObject());
  EXPECT_EQ(linker->pivot.get(), hand);
  // The root's Awake already saw the value read into a child's component.
  EXPECT_EQ(linker->seenInAwake, 7);
  EXPECT_EQ(hand->GetComponent<Linker>()->holder.get(), root);
  // Awake object by object, in tree order.
  EXPECT_EQ(awakes.Joined(), "Rig.Linker,Hand.Target,Hand.Linker");
  // Without a parent, the instance joins the active scene.
  EXPECT_EQ(root->scene(), engine::SceneManager::Current().activeScene());
  EXPECT_TRUE(root->activeInHierarchy());
}

TEST_F(TemplateInstantiate, ReadsEveryPlainFieldKind) {
  // A mask of 4000000000 is above the int32_t maximum of 2147483647, so it would not survive being
  // read as a signed number. In the tint the last two digits are alpha: hex 80 is 128, and 128 /
  // 255 is about 0.502.
  Write("Pieces/Probe", R"({"components": [{"type": "Probe", "flag": true, "count": -3, "mask": 4000000000,
      "speed": 2.5, "precise": 0.125, "label": "wall", "hole": [1, 2], "offset": [1, 2, 3], "extra": [1, 2, 3, 4],
      "tint": "#ff000080", "holes": [1, 3], "kind": 2}]})");
  // The pointer returned by LoadTemplate is a temporary that lasts until the end of this
  // statement, so it covers the whole Instantiate call.
  GameObject* o = Instantiate(Resources::LoadTemplate("Pieces/Probe").get());
  ASSERT_NE(o, nullptr);
  const Probe& p = *o->GetComponent<Probe>();
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, -3);
  EXPECT_EQ(p.mask, 4000000000u);
  EXPECT_FLOAT_EQ(p.speed, 2.5f);
  EXPECT_DOUBLE_EQ(p.precise, 0.125);
  EXPECT_EQ(p.label, "wall");
  EXPECT_EQ(p.hole, glm::vec2(1, 2));
  EXPECT_EQ(p.offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(p.extra, glm::vec4(1, 2, 3, 4));
  EXPECT_FLOAT_EQ(p.tint.r, 1.0f);
  EXPECT_NEAR(p.tint.a, 128.0f / 255.0f, 1e-6);
  EXPECT_EQ(p.holes, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(p.kind, resource_test::Kind::SpeedUp);
}

TEST_F(TemplateInstantiate, MissingFieldsKeepDefaultsAndDisabledComponentsStayOff) {
  Write("Pieces/Plain", R"({"active": false, "components": [{"type": "Probe", "enabled": false}]})");
  GameObject* o = Instantiate(Resources::LoadTemplate("Pieces/Plain").get());
  ASSERT_NE(o, nullptr);
  // The name an object gets when its file gives none.
  EXPECT_EQ(o->name(), "GameObject");
  EXPECT_FALSE(o->activeSelf());
  const Probe& p = *o->GetComponent<Probe>();
  EXPECT_FALSE(p.enabled());
  EXPECT_EQ(p.count, -1);
  EXPECT_EQ(p.label, "default");
  // Activating the object does not switch the component on: its own enabled flag still says no.
  o->SetActive(true);
  EXPECT_FALSE(p.isActiveAndEnabled());
}

TEST_F(TemplateInstantiate, NestedInstanceTakesOverridesAndKeepsTheRestOfItsTemplate) {
  Write("Pieces/Coin", R"({"name": "Coin", "tag": "Coin",
      "transform": {"position": [0, 1, 0], "scale": [2, 2, 2]},
      "components": [{"type": "Target", "value": 3}],
      "children": [{"name": "Shine", "components": [{"type": "Linker", "target": {"ref": ".."}}]}]})");
  // Row looks up its children by the names they have after overrides, so "Coin A" finds the first
  // instance. The path then goes on into that instance to reach Shine, which comes from the Coin
  // template.
  Write("Pieces/Row", R"({"name": "Row",
      "components": [{"type": "Linker", "target": {"ref": "Coin A"}, "holder": {"ref": "Coin A/Shine"},
                      "piece": {"template": "Pieces/Coin"}}],
      "children": [
        {"template": "Pieces/Coin", "name": "Coin A", "transform": {"position": [5, 0, 0]}},
        {"template": "Pieces/Coin", "active": false}]})");
  auto row = Resources::LoadTemplate("Pieces/Row");
  ASSERT_NE(row, nullptr);
  // Row itself plus two instances of two objects each, Coin and Shine.
  EXPECT_EQ(row->objectCount(), 5u);
  GameObject* o = Instantiate(row.get());
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->children().size(), 2u);
  GameObject* a = o->children()[0].get();
  GameObject* b = o->children()[1].get();
  EXPECT_EQ(a->name(), "Coin A");
  EXPECT_EQ(a->tag(), "Coin");
  EXPECT_EQ(a->transform()->localPosition(), glm::vec3(5, 0, 0));
  // The override gave a position alone, so the scale still comes from the template: the transform
  // is merged key by key, not replaced as a whole.
  EXPECT_EQ(a->transform()->localScale(), glm::vec3(2, 2, 2));
  // The second instance overrides just "active" and keeps the template's name and position.
  EXPECT_EQ(b->name(), "Coin");
  EXPECT_EQ(b->transform()->localPosition(), glm::vec3(0, 1, 0));
  EXPECT_FALSE(b->activeSelf());
  auto* linker = o->GetComponent<Linker>();
  EXPECT_EQ(linker->target.get(), a->GetComponent<Target>());
  EXPECT_EQ(linker->seenInAwake, 3);
  EXPECT_EQ(linker->holder.get(), a->transform()->Find("Shine")->gameObject());
  // The field refers to the loaded template itself, the same one a load by path returns, and not
  // to an instance of it.
  EXPECT_EQ(linker->piece.get(), Resources::LoadTemplate("Pieces/Coin").get());
  // References inside the instance resolve inside it.
  EXPECT_EQ(a->transform()->Find("Shine")->GetComponent<Linker>()->target.get(), a->GetComponent<Target>());
  // The inactive instance has not woken.
  EXPECT_EQ(awakes.Joined(), "Row.Linker,Coin A.Target,Shine.Linker");
}

// A template a component's field names is read with the template that names
// it, not when the first instance is made (in play, where a file read would
// stall the frame); one that cannot be loaded still fails where it is used.
TEST_F(TemplateInstantiate, TemplatesNamedByFieldsAreLoadedWithTheTemplate) {
  Write("Pieces/Coin", R"({"name": "Coin as first written"})");
  // Inner names the template it is part of. As a child instance that would be refused as a cycle,
  // but a field merely refers to it and builds nothing.
  Write("Pieces/Spawner", R"({"name": "Spawner", "components": [{"type": "Linker", "piece": {"template": "Pieces/Coin"}}],
      "children": [{"name": "Inner", "components": [{"type": "Linker", "piece": {"template": "Pieces/Spawner"}}]}]})");
  auto spawner = Resources::LoadTemplate("Pieces/Spawner");
  ASSERT_NE(spawner, nullptr);
  // Changes the file between loading and instantiating. If Coin were read on first use, the later
  // name would show up below.
  Write("Pieces/Coin", R"({"name": "Coin as written later"})");
  GameObject* o = Instantiate(spawner.get());
  ASSERT_NE(o, nullptr);
  const auto* linker = o->GetComponent<Linker>();
  ASSERT_NE(linker->piece.get(), nullptr);
  EXPECT_EQ(linker->piece->name(), "Coin as first written");
  // Naming itself is no cycle for a field: the instance takes the template.
  EXPECT_EQ(o->transform()->Find("Inner")->GetComponent<Linker>()->piece.get(), spawner.get());
}

// The four calls use one template and one turned, shifted group, so the results differ only by how
// the parent and the placement are given.
TEST_F(TemplateInstantiate, PlacementFollowsTheParentRule) {
  Write("Pieces/Post", R"({"transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]}})");
  auto post = Resources::LoadTemplate("Pieces/Post");
  ASSERT_NE(post, nullptr);
  GameObject* group = GameObject::Create("Group");
  group->transform()->SetPosition({10, 0, 0});
  group->transform()->SetEulerAngles({0, 90, 0});

  // With no parent, the template's transform is the world transform.
  GameObject* free = Instantiate(post.get());
  EXPECT_TRUE(Near(free->transform()->position(), {1, 2, 3}));
  EXPECT_TRUE(Near(free->transform()->eulerAngles(), {0, 90, 0}));

  // With a parent alone, the template's values are local to it. The group's 90 degrees and the
  // template's 90 add up to 180 in world space.
  GameObject* local = Instantiate(post.get(), group->transform());
  EXPECT_EQ(local->transform()->parent(), group->transform());
  EXPECT_TRUE(Near(local->transform()->localPosition(), {1, 2, 3}));
  EXPECT_TRUE(Near(local->transform()->localScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(local->transform()->position(), group->transform()->TransformPoint({1, 2, 3})));
  EXPECT_TRUE(Near(local->transform()->eulerAngles(), {0, 180, 0}));

  // The flag keeps the template's values as world values, so the group's shift and turn do not
  // show in the result.
  GameObject* kept = Instantiate(post.get(), group->transform(), true);
  EXPECT_TRUE(Near(kept->transform()->position(), {1, 2, 3}));
  EXPECT_TRUE(Near(kept->transform()->eulerAngles(), {0, 90, 0}));

  // A position and rotation passed in are world values even with a parent, and they replace the
  // template's. The scale is still taken from the template.
  GameObject* placed = Instantiate(post.get(), glm::vec3(4, 0, 4), engine::EulerToQuat({0, 45, 0}), group->transform());
  EXPECT_EQ(placed->transform()->parent(), group->transform());
  EXPECT_TRUE(Near(placed->transform()->position(), {4, 0, 4}));
  EXPECT_TRUE(Near(placed->transform()->eulerAngles(), {0, 45, 0}));
  EXPECT_TRUE(Near(placed->transform()->localScale(), {2, 2, 2}));
}

TEST_F(TemplateInstantiate, InMemoryTemplateNeedsNoFile) {
  std::string error;
  // The second argument labels the source in error messages and is not a path to open.
  auto t = engine::Template::Parse(R"({"name": "Spark", "components": [{"type": "Target", "value": 9}]})",
                                   "spark (code)", error);
  ASSERT_NE(t, nullptr) << error;
  GameObject* o = Instantiate(t.get());
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GetComponent<Target>()->value, 9);
}

}  // namespace
