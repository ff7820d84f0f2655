// The object factory: skinned cubes and their clearing, the destination
// segment, power-ups, and the catalogue found by its resource path.
#include "game/level/object_pooler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resource/instantiate.h"
#include "tests/game/level/level_world_fixture.h"

namespace {

using Tobrenn::Halvick::CollectableType;
using ObjectPoolerTest = halvick::test::LevelWorldTest;

// The pooler remembers the cubes it made, so clearing reaches them whatever their parent: one in
// the column, one on the road, one never attached. It must also cope with a listed cube that is
// already gone.
TEST_F(ObjectPoolerTest, CubeHasTheSelectedSkinAndClearDestroysItWhereverItIs) {
  PlaceLoader(1, /*cube=*/3);
  PlacePooler();
  auto* column = engine::GameObject::Create("Column")->transform();
  auto* road = engine::GameObject::Create("Road")->transform();

  engine::GameObject* cube = pooler_->GetCube();
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->GetComponent<engine::MeshRenderer>()->sharedMaterial(), skins_[3]);
  EXPECT_EQ(pooler_->GetCurrentCubeMaterial(), skins_[3]);
  // Held as Ref because a Ref compares equal to null once its object is destroyed, which is what
  // the checks below rely on. A raw pointer would go on holding the old address.
  engine::Ref<engine::GameObject> stacked = cube;
  engine::Ref<engine::GameObject> fallen = pooler_->GetCube();
  engine::Ref<engine::GameObject> loose = pooler_->GetCube();
  engine::Ref<engine::GameObject> spent = pooler_->GetCube();
  stacked->transform()->SetParent(column);  // in the player's column
  fallen->transform()->SetParent(road);     // fell off onto the road
  engine::Destroy(spent.get());             // already spent by the player
  // The frame carries out the requested destruction, so clearing starts with one of its four cubes
  // already gone.
  Step();
  ASSERT_EQ(spent, nullptr);

  pooler_->CLear();
  EXPECT_NE(stacked, nullptr);  // destroyed at the end of the frame
  Step();
  EXPECT_EQ(stacked, nullptr);
  EXPECT_EQ(fallen, nullptr);
  EXPECT_EQ(loose, nullptr);
  EXPECT_TRUE(pooler_->cubeList.empty());
  // Only the cubes go. What they hung from stays.
  EXPECT_NE(column->gameObject(), nullptr);
}

// A long run makes and loses many cubes between two clearings. If dead entries were kept, the list
// would hold 501 here.
TEST_F(ObjectPoolerTest, CubeListDropsDestroyedCubesAsItGrows) {
  PlaceLoader(1);
  PlacePooler();
  engine::Ref<engine::GameObject> kept = pooler_->GetCube();
  for (int i = 0; i < 500; ++i) {
    engine::Destroy(pooler_->GetCube());
    // Each destruction is completed before the next cube is asked for, so the pooler meets an
    // entry that is really gone.
    Step();
  }
  // One cube is alive, but the bound is 4: a few dead entries may wait to be dropped. The survivor
  // has to keep its place at the front.
  EXPECT_LE(pooler_->cubeList.size(), 4u);
  EXPECT_EQ(pooler_->cubeList.front(), kept);
}

// The ready segment is handed out as long as it is usable; otherwise each call makes a new object.
TEST_F(ObjectPoolerTest, DestinationSegmentIsTheReadyOneOrANewOne) {
  PlaceLoader(1);
  PlacePooler();
  engine::GameObject* first = pooler_->GetDestinationSegment();
  engine::GameObject* second = pooler_->GetDestinationSegment();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);  // no ready segment: two separate ones

  pooler_->destinationSegment = first;
  EXPECT_EQ(pooler_->GetDestinationSegment(), first);
  // Destroy only marks the object until the frame ends, and no frame runs here. The pooler
  // therefore has to notice the pending destruction, as a null check alone would still return the
  // dying segment. This also keeps the address comparison below valid.
  engine::Destroy(first);
  engine::GameObject* third = pooler_->GetDestinationSegment();  // the ready one is going
  EXPECT_NE(third, first);
  EXPECT_EQ(third->name(), "DestinationSegment");
}

TEST_F(ObjectPoolerTest, PowerUpsOfEachType) {
  PlaceLoader(1);
  PlacePooler();
  struct Case {
    CollectableType type;
    const char* name;  // none: nothing made
  };
  // None and an out-of-range number such as 7 must both give null instead of some default item.
  const Case cases[] = {{CollectableType::Magnet, "Magnet"},
                        {CollectableType::SpeedUp, "SpeedUp"},
                        {CollectableType::None, nullptr},
                        {static_cast<CollectableType>(7), nullptr}};
  for (const Case& c : cases) {
    engine::GameObject* item = pooler_->GetCollectablePrefab(c.type);
    if (c.name == nullptr) {
      EXPECT_EQ(item, nullptr) << static_cast<int>(c.type);
    } else {
      ASSERT_NE(item, nullptr) << c.name;
      EXPECT_EQ(item->name(), c.name);
      // The item comes without a parent, so placing it is up to the caller.
      EXPECT_EQ(item->transform()->parent(), nullptr);
    }
  }
  EXPECT_EQ(pooler_->GetCoin()->name(), "Coin");
}

TEST_F(ObjectPoolerTest, MissingSkinMaterialIsLoggedOnceAndLeavesTheCubePlain) {
  PlaceLoader(1, /*cube=*/2);
  PlacePooler();
  // Unloaded after the set-up, so the lookups below are the ones that miss.
  engine::Resources::Unload("Material/Cube_2");
  engine::LogCapture log;
  EXPECT_EQ(pooler_->GetCurrentCubeMaterial(), nullptr);
  engine::GameObject* cube = pooler_->GetCube();
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->GetComponent<engine::MeshRenderer>()->sharedMaterial(), nullptr);
  // The material was asked for twice, directly and through GetCube, yet one error is logged.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "cube skin \"cccccc\" names no material \"Material/Cube_2\""), 1);
}

TEST_F(ObjectPoolerTest, AuthoredFactoryReadsItsTemplatesAndCatalogue) {
  PlaceLoader(1, /*cube=*/1);
  // Prefabs are given as template paths, while destinationSegment is a reference to the factory's
  // own child "Ready". That child must be resolved for the existing object to be returned below.
  levels_.WriteFile("Test/Factory.json", R"({"name": "Factory", "components": [{"type": "ObjectPooler",
      "shopConfig": "Shop/ShopConfig", "cubePrefab": {"template": "Cube/Cube"},
      "coinPrefab": {"template": "Coin/Coin"}, "magnetPrefab": {"template": "Item/Magnet"},
      "speedPrefab": {"template": "Item/SpeedUp"}, "destinationSegPrefab": {"template": "Road/Destination"},
      "destinationSegment": {"ref": "Ready"}}],
    "children": [{"name": "Ready"}]})");
  engine::GameObject* factory = engine::Instantiate(engine::Resources::LoadTemplate("Test/Factory").get());
  ASSERT_NE(factory, nullptr);
  auto* pooler = factory->GetComponent<ObjectPooler>();
  ASSERT_NE(pooler->shopConfig, nullptr);
  EXPECT_EQ(pooler->ShopConfig().cubeItems.size(), 4u);
  EXPECT_EQ(pooler->GetCube()->GetComponent<engine::MeshRenderer>()->sharedMaterial(), skins_[1]);
  EXPECT_EQ(pooler->GetDestinationSegment()->name(), "Ready");
  // No pooler was placed by the fixture in this test, so the instance can only come from the
  // authored object.
  EXPECT_EQ(ObjectPooler::Instance(), pooler);
}

}  // namespace
