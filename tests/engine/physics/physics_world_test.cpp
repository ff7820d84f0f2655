#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/scene/game_object.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

using testing_support::CallLog;

CallLog* gLog = nullptr;

// Writes "self.Enter(other)" and "self.Exit(other)"; may act on a report.
class Recorder : public Component {
 public:
  std::function<void(Collider&)> onEnter;
  void OnTriggerEnter(Collider& other) override {
    gLog->Add(gameObject()->name() + ".Enter(" + other.gameObject()->name() + ")");
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    gLog->Add(gameObject()->name() + ".Exit(" + other.gameObject()->name() + ")");
  }
};

class PhysicsWorldTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gLog = &log;
  }
  // A trigger box with a recorder, placed at `position` under `parent`.
  BoxCollider* Volume(const std::string& name, glm::vec3 position, glm::vec3 size = {1, 1, 1},
                      Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetLocalPosition(position);
    auto* box = o->AddComponent<BoxCollider>(glm::vec3(0.0f), size);
    box->SetIsTrigger(true);
    o->AddComponent<Recorder>();
    return box;
  }
  // Steps and returns what was reported in those frames.
  std::string Reports(int frames = 1) {
    log.calls.clear();
    Step(frames);
    return log.Joined();
  }
  // The same, in name order, for cases where the sides' order is not the point.
  std::string SortedReports(int frames = 1) {
    log.calls.clear();
    Step(frames);
    std::sort(log.calls.begin(), log.calls.end());
    return log.Joined();
  }
  PhysicsWorld& world() { return PhysicsWorld::Current(); }
  CallLog log;
};

TEST_F(PhysicsWorldTest, EnterAndLeaveReachBothSidesOncePerPair) {
  BoxCollider* zone = Volume("zone", {0, 0, 0}, {2, 2, 2});
  BoxCollider* player = Volume("player", {0, 0, -5});
  EXPECT_EQ(Reports(), "");

  player->transform()->SetPosition({0, 0, -0.5f});
  EXPECT_EQ(Reports(), "zone.Enter(player),player.Enter(zone)");
  EXPECT_TRUE(world().AreTouching(*zone, *player));
  player->transform()->SetPosition({0, 0, 0.5f});  // moving inside reports nothing
  EXPECT_EQ(Reports(5), "");

  // Leaving one volume and entering the next in one step: the exit comes first.
  Volume("next", {0, 0, 4});
  Step();
  player->transform()->SetPosition({0, 0, 4});
  EXPECT_EQ(Reports(), "zone.Exit(player),player.Exit(zone),player.Enter(next),next.Enter(player)");
  EXPECT_EQ(world().TouchingPairCount(), 1u);
}

TEST_F(PhysicsWorldTest, PairsNeedATriggerAndTwoObjects) {
  BoxCollider* solid = Volume("solid", {0, 0, 0});
  solid->SetIsTrigger(false);
  BoxCollider* player = Volume("player", {0, 0, 5});
  player->SetIsTrigger(false);
  // A second box on the player's own object never pairs with the first.
  player->gameObject()->AddComponent<BoxCollider>()->SetIsTrigger(true);
  Step();
  player->transform()->SetPosition({0.5f, 0, 0});
  EXPECT_EQ(Reports(), "solid.Enter(player),player.Enter(solid)");  // through the second box only

  // Turning a side into a trigger counts as a change even if nothing moves.
  solid->SetIsTrigger(true);
  EXPECT_EQ(Reports(), "solid.Enter(player),player.Enter(solid)");
}

TEST_F(PhysicsWorldTest, VolumeUnderAMovedParentFollowsIt) {
  GameObject* segment = GameObject::Create("segment");
  Volume("hill", {0, 0, 10}, {4, 4, 2}, segment->transform());
  Volume("player", {0, 0, 30});  // never moves
  EXPECT_EQ(Reports(), "");

  segment->transform()->SetPosition({0, 0, 20});
  EXPECT_EQ(Reports(), "hill.Enter(player),player.Enter(hill)");

  // A quarter turn of the segment swings the child to (10, 0, 20).
  segment->transform()->SetLocalEulerAngles({0, 90, 0});
  EXPECT_EQ(Reports(), "hill.Exit(player),player.Exit(hill)");
  BoxCollider* hill = segment->transform()->GetChild(0)->gameObject()->GetComponent<BoxCollider>();
  Aabb b = hill->bounds();
  EXPECT_NEAR(b.Center().x, 10.0f, 1e-4f);
  EXPECT_NEAR(b.Center().z, 20.0f, 1e-4f);
  EXPECT_NEAR(b.Size().x, 2.0f, 1e-4f);  // its 4 x 2 footprint turned too
  EXPECT_NEAR(b.Size().z, 4.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, BoundsFollowRotationScaleAndCenter) {
  GameObject* wall = GameObject::Create("wall");
  wall->transform()->SetPosition({3, 0, 7});
  wall->transform()->SetLocalEulerAngles({0, 270, 0});
  wall->transform()->SetLocalScale({1, 2, 1});
  auto* box = wall->AddComponent<BoxCollider>(glm::vec3(0, 0.5f, 0), glm::vec3(5, 1, 1));
  Aabb b = box->bounds();
  EXPECT_NEAR(b.Size().x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.Size().y, 2.0f, 1e-4f);
  EXPECT_NEAR(b.Size().z, 5.0f, 1e-4f);
  EXPECT_NEAR(b.min.y, 0.0f, 1e-4f);  // the centre is scaled with the box
  EXPECT_NEAR(b.Center().x, 3.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, ShapeChangeWithoutMovingEndsAPair) {
  Volume("step", {0, 0.5f, 0});
  BoxCollider* player = Volume("player", {0, 0, 0});
  EXPECT_EQ(Reports(), "step.Enter(player),player.Enter(step)");
  player->SetCenter({0, 4.5f, 0});  // the collider lifted onto a hill
  EXPECT_EQ(Reports(), "step.Exit(player),player.Exit(step)");
  player->SetCenter({0, 0.5f, 0});
  EXPECT_EQ(Reports(), "step.Enter(player),player.Enter(step)");
}

TEST_F(PhysicsWorldTest, SideThatStopsTakingPartGetsItsExitWhenLive) {
  struct Case {
    const char* name;
    std::function<void(BoxCollider& zone, BoxCollider& player)> act;
    const char* reports;  // at the next step
  };
  const Case cases[] = {
      {"zone deactivated", [](BoxCollider& z, BoxCollider&) { z.gameObject()->SetActive(false); },
       "player.Exit(zone)"},
      {"zone's parent deactivated",
       [](BoxCollider& z, BoxCollider&) { z.transform()->parent()->gameObject()->SetActive(false); },
       "player.Exit(zone)"},
      {"player deactivated", [](BoxCollider&, BoxCollider& p) { p.gameObject()->SetActive(false); },
       "zone.Exit(player)"},
      {"zone collider disabled", [](BoxCollider& z, BoxCollider&) { z.SetEnabled(false); },
       "player.Exit(zone),zone.Exit(player)"},
      {"disabled and enabled again", [](BoxCollider& z, BoxCollider&) {
         z.SetEnabled(false);
         z.SetEnabled(true);
       },
       ""},
      {"zone destroyed", [](BoxCollider& z, BoxCollider&) { Destroy(z.gameObject()); }, ""},
      {"zone's parent destroyed",
       [](BoxCollider& z, BoxCollider&) { Destroy(z.transform()->parent()->gameObject()); }, ""},
      {"player destroyed", [](BoxCollider&, BoxCollider& p) { Destroy(p.gameObject()); }, ""},
      {"zone collider destroyed", [](BoxCollider& z, BoxCollider&) { Destroy(&z); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* segment = GameObject::Create("segment");
    BoxCollider* zone = Volume("zone", {0, 0, 0}, {2, 2, 2}, segment->transform());
    BoxCollider* player = Volume("player", {0, 0, 0});
    Ref<GameObject> segmentRef(segment), playerRef(player->gameObject());
    ASSERT_EQ(SortedReports(), "player.Enter(zone),zone.Enter(player)");
    c.act(*zone, *player);
    EXPECT_EQ(SortedReports(), c.reports);
    EXPECT_EQ(Reports(3), "");  // and nothing more
    Destroy(segmentRef);
    Destroy(playerRef);
    Step();
    EXPECT_EQ(world().TouchingPairCount(), 0u);
  }
}

// Asked between frames (a retry's rebuild outside a frame), a destroy leaves
// the volume in the world until the next frame's end: nothing may begin
// touching it meanwhile, whoever comes, new or moving.
TEST_F(PhysicsWorldTest, NothingEntersAVolumeOnItsWayOut) {
  struct Case {
    const char* name;
    std::function<void(BoxCollider& zone)> act;
  };
  const Case cases[] = {
      {"zone destroyed", [](BoxCollider& z) { Destroy(z.gameObject()); }},
      {"zone's parent destroyed", [](BoxCollider& z) { Destroy(z.transform()->parent()->gameObject()); }},
      {"zone collider destroyed", [](BoxCollider& z) { Destroy(&z); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* segment = GameObject::Create("segment");
    BoxCollider* zone = Volume("zone", {0, 0, 0}, {2, 2, 2}, segment->transform());
    BoxCollider* walker = Volume("walker", {0, 0, -5});
    Ref<GameObject> segmentRef(segment);
    Step();
    c.act(*zone);
    BoxCollider* newcomer = Volume("newcomer", {0, 0, 0});
    walker->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(SortedReports(), "newcomer.Enter(walker),walker.Enter(newcomer)");
    EXPECT_EQ(world().TouchingPairCount(), 1u);
    Destroy(segmentRef);
    Destroy(walker->gameObject());
    Destroy(newcomer->gameObject());
    Step();
  }
}

TEST_F(PhysicsWorldTest, ReactivatedVolumeStillTouchingIsEnteredAgain) {
  BoxCollider* zone = Volume("zone", {0, 0, 0});
  Volume("player", {0, 0, 0});
  Step();
  zone->gameObject()->SetActive(false);
  EXPECT_EQ(Reports(), "player.Exit(zone)");
  zone->gameObject()->SetActive(true);
  EXPECT_EQ(Reports(), "zone.Enter(player),player.Enter(zone)");
}

TEST_F(PhysicsWorldTest, HandlerThatTakesAPickupSilencesItsSide) {
  BoxCollider* player = Volume("player", {0, 0, -5});
  Volume("coin", {0, 0, 0});
  Volume("pile", {0.2f, 0, 0});
  GameObject* doomed = nullptr;
  // The player (created first, so it is told first) takes what it meets.
  player->gameObject()->GetComponent<Recorder>()->onEnter = [&](Collider& other) {
    if (other.gameObject()->name() == "coin") {
      other.gameObject()->SetActive(false);
    } else {
      doomed = other.gameObject();
      Destroy(doomed);
    }
  };
  Step();
  player->transform()->SetPosition({0, 0, 0});
  EXPECT_EQ(Reports(), "player.Enter(coin),player.Enter(pile)");
  EXPECT_EQ(Reports(), "player.Exit(coin)");  // the destroyed pile ends silently
  EXPECT_EQ(world().TouchingPairCount(), 0u);
}

TEST_F(PhysicsWorldTest, VolumeMadeWhereOneWasDestroyedStartsFresh) {
  BoxCollider* zone = Volume("zone", {0, 0, 0});
  Volume("player", {0, 0, 0});
  Step();
  Destroy(zone->gameObject());
  Step();  // freed at the end of this frame
  Volume("zone2", {0, 0, 0});  // may take the freed slot
  EXPECT_EQ(Reports(), "zone2.Enter(player),player.Enter(zone2)");
}

// A build enables its pieces where their templates put them, places them, and
// ends in a loading point, where they join the search; one moved after that
// is searched where it then is.
TEST_F(PhysicsWorldTest, VolumesJoinWhereTheyStandAtALoadingPoint) {
  Volume("origin", {0, 0, 0});
  Volume("there", {10, 0, 0});
  Volume("farther", {20, 0, 0});
  Step();
  BoxCollider* placed = Volume("placed", {0, 0, 0});
  BoxCollider* moved = Volume("moved", {0, 0, 0});
  placed->transform()->SetPosition({10, 0, 0});
  engine().KeepHeadroom();
  std::vector<Collider*> hits;
  world().OverlapBox(Aabb::FromCenterSize({10, 0, 0}, {1, 1, 1}), hits);
  EXPECT_EQ(hits.size(), 2u);  // "there" and "placed"
  moved->transform()->SetPosition({20, 0, 0});
  EXPECT_EQ(SortedReports(), "farther.Enter(moved),moved.Enter(farther),placed.Enter(there),there.Enter(placed)");
}

TEST_F(PhysicsWorldTest, ReportsReachDisabledComponentsOfALiveObject) {
  BoxCollider* zone = Volume("zone", {0, 0, 0});
  zone->gameObject()->GetComponent<Recorder>()->SetEnabled(false);
  Volume("player", {0, 0, 0});
  EXPECT_EQ(Reports(), "zone.Enter(player),player.Enter(zone)");
}

TEST_F(PhysicsWorldTest, OverlapBoxFindsEnabledColliders) {
  Volume("a", {0, 0, 0});
  BoxCollider* b = Volume("b", {0.5f, 0, 0});
  Volume("far", {50, 0, 0});
  b->SetEnabled(false);
  Step();
  std::vector<Collider*> hits;
  world().OverlapBox(Aabb::FromCenterSize({0, 0, 0}, {2, 2, 2}), hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]->gameObject()->name(), "a");
}

// Counts reports without making strings.
class Counter : public Component {
 public:
  int reports = 0;
  void OnTriggerEnter(Collider&) override { ++reports; }
  void OnTriggerExit(Collider&) override { ++reports; }
};

TEST_F(PhysicsWorldTest, SteadyFramesDoNotAllocate) {
  auto box = [](glm::vec3 position) {
    GameObject* o = GameObject::Create("box");
    o->transform()->SetPosition(position);
    o->AddComponent<BoxCollider>()->SetIsTrigger(true);
    return o->AddComponent<Counter>();
  };
  for (int i = 0; i < 500; ++i) box({float(i % 10) * 1.5f - 7, 0, float(i / 10) * 1.5f});
  std::vector<Counter*> movers;
  for (int i = 0; i < 5; ++i) movers.push_back(box({float(i) * 3 - 6, 0, 0}));
  auto frame = [&](int f) {
    for (size_t i = 0; i < movers.size(); ++i) {
      movers[i]->transform()->SetPosition({float(i) * 3 - 6, 0, float(f % 50)});
    }
    Step();  // a whole frame, with its trigger phase
  };
  for (int f = 0; f < 100; ++f) frame(f);  // warm up through every pair the movers meet
  const int before = movers[0]->reports;
  testing_support::AllocationWatch counter;
  for (int f = 0; f < 100; ++f) frame(f);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(movers[0]->reports, before);
}

}  // namespace
}  // namespace engine
