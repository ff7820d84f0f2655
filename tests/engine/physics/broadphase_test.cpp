#include "engine/physics/broadphase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

Aabb Box(glm::vec3 center, glm::vec3 size = {1, 1, 1}) { return Aabb::FromCenterSize(center, size); }

std::vector<ProxyPair> Pairs(Broadphase& bp) {
  std::vector<ProxyPair> out;
  bp.FindPairs(out);
  return out;
}

// Every overlapping pair with a dynamic side, by testing all of them.
std::vector<ProxyPair> BruteForce(const Broadphase& bp, const std::vector<ProxyId>& ids) {
  std::vector<ProxyPair> out;
  for (size_t i = 0; i < ids.size(); ++i) {
    for (size_t j = i + 1; j < ids.size(); ++j) {
      ProxyId a = ids[i], b = ids[j];
      if (bp.Kind(a) == ProxyKind::Static && bp.Kind(b) == ProxyKind::Static) continue;
      if (bp.Bounds(a).Overlaps(bp.Bounds(b))) out.push_back({std::min(a, b), std::max(a, b)});
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Broadphase, ReportsDynamicPairsOnceAndNeverStaticPairs) {
  Broadphase bp(2.0f);
  // A static spanning nine cells, met by a dynamic spanning four of them.
  ProxyId wide = bp.Insert(Box({0, 0, 0}, {5, 1, 5}), ProxyKind::Static);
  ProxyId overlappingStatic = bp.Insert(Box({1, 0, 1}), ProxyKind::Static);
  ProxyId mover = bp.Insert(Box({1, 0, 1}, {2.5f, 1, 2.5f}), ProxyKind::Dynamic);
  ProxyId otherMover = bp.Insert(Box({1.5f, 0, 1.5f}), ProxyKind::Dynamic);
  ProxyId far = bp.Insert(Box({40, 0, 40}), ProxyKind::Static);
  ProxyId above = bp.Insert(Box({1, 5, 1}), ProxyKind::Static);  // same cell, higher up

  std::vector<ProxyPair> want = {{wide, mover},
                                 {wide, otherMover},
                                 {overlappingStatic, mover},
                                 {overlappingStatic, otherMover},
                                 {mover, otherMover}};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(Pairs(bp), want);
  (void)far;
  (void)above;
}

TEST(Broadphase, MovedAndRemovedProxiesChangeThePairs) {
  Broadphase bp(4.0f);
  ProxyId zone = bp.Insert(Box({0, 0, 0}, {2, 2, 2}), ProxyKind::Static);
  ProxyId player = bp.Insert(Box({10, 0, 0}), ProxyKind::Dynamic);
  EXPECT_TRUE(Pairs(bp).empty());

  bp.Update(player, Box({0.5f, 0, 0}));
  EXPECT_EQ(Pairs(bp), (std::vector<ProxyPair>{{zone, player}}));

  // A static moved to other cells is found there and no longer at its old place.
  bp.Update(zone, Box({20, 0, 20}, {2, 2, 2}));
  EXPECT_TRUE(Pairs(bp).empty());
  bp.Update(player, Box({20, 0, 20}));
  EXPECT_EQ(Pairs(bp), (std::vector<ProxyPair>{{zone, player}}));

  // A static that turns dynamic keeps meeting the player, now as a dynamic pair.
  bp.SetKind(zone, ProxyKind::Dynamic);
  EXPECT_EQ(bp.DynamicCount(), 2u);
  EXPECT_EQ(Pairs(bp), (std::vector<ProxyPair>{{zone, player}}));

  bp.Remove(zone);
  EXPECT_FALSE(bp.IsValid(zone));
  EXPECT_TRUE(Pairs(bp).empty());
  ProxyId reused = bp.Insert(Box({20, 0, 20}), ProxyKind::Static, 77);
  EXPECT_EQ(reused, zone);
  EXPECT_EQ(bp.User(reused), 77u);
  EXPECT_EQ(Pairs(bp), (std::vector<ProxyPair>{{reused, player}}));
  EXPECT_EQ(bp.ProxyCount(), 2u);
}

TEST(Broadphase, HugeAndFarBoxesAreFound) {
  Broadphase bp(1.0f);
  // A road-long zone covers far more cells than a static may occupy.
  ProxyId road = bp.Insert(Box({0, 0, 500}, {6, 1, 1000}), ProxyKind::Static);
  ProxyId player = bp.Insert(Box({0, 0, 700}), ProxyKind::Dynamic);
  // Far beyond the cells' coordinate range, where floats are 32 units apart.
  ProxyId lost = bp.Insert(Box({-1e8f, 0, 3e8f}, {1000, 1, 1000}), ProxyKind::Static);
  EXPECT_EQ(Pairs(bp), (std::vector<ProxyPair>{{road, player}}));
  bp.Update(player, Box({-1e8f, 0, 3e8f}, {100, 1, 100}));
  EXPECT_EQ(Pairs(bp), (std::vector<ProxyPair>{{player, lost}}));
  // A dynamic bigger than the level meets everything without walking its cells.
  bp.Update(player, Box({0, 0, 0}, {1e9f, 10, 1e10f}));
  EXPECT_EQ(Pairs(bp), (std::vector<ProxyPair>{{road, player}, {player, lost}}));

  std::vector<ProxyId> hits;
  bp.Query(Box({0, 0, 10}), hits);
  std::sort(hits.begin(), hits.end());
  EXPECT_EQ(hits, (std::vector<ProxyId>{road, player}));
}

TEST(Broadphase, MatchesBruteForceThroughRandomMovesRemovalsAndALargerTable) {
  Random::Seed(5);
  Broadphase bp(3.0f);
  std::vector<ProxyId> ids;
  auto randomBox = [] {
    return Box({Random::Range(-30.0f, 30.0f), Random::Range(-2.0f, 2.0f), Random::Range(-30.0f, 30.0f)},
               {Random::Range(0.2f, 8.0f), Random::Range(0.2f, 3.0f), Random::Range(0.2f, 8.0f)});
  };
  for (int i = 0; i < 300; ++i) {
    ids.push_back(bp.Insert(randomBox(), i % 10 == 0 ? ProxyKind::Dynamic : ProxyKind::Static));
  }
  for (int round = 0; round < 40; ++round) {
    for (int k = 0; k < 20; ++k) {
      size_t pick = size_t(Random::Range(0, int(ids.size())));
      switch (Random::Range(0, 4)) {
        case 0: bp.Update(ids[pick], randomBox()); break;
        case 1:
          bp.SetKind(ids[pick], bp.Kind(ids[pick]) == ProxyKind::Static ? ProxyKind::Dynamic : ProxyKind::Static);
          break;
        case 2:
          bp.Remove(ids[pick]);
          ids[pick] = bp.Insert(randomBox(), ProxyKind::Dynamic);
          break;
        default: {
          glm::vec3 shift(Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f));
          bp.Update(ids[pick], {bp.Bounds(ids[pick]).min + shift, bp.Bounds(ids[pick]).max + shift});
        }
      }
    }
    ASSERT_EQ(Pairs(bp), BruteForce(bp, ids)) << "round " << round;
    // A loading point after a level of wide volumes has joined: the cells in
    // use outgrow the table, which is made larger.
    if (round == 20) {
      for (int i = 0; i < 400; ++i) {
        ids.push_back(bp.Insert(Box({Random::Range(-90.0f, 90.0f), 0, Random::Range(-90.0f, 90.0f)}, {6, 1, 6}),
                                ProxyKind::Static));
      }
      bp.KeepHeadroom();
    }
  }
  EXPECT_GT(bp.BucketCount(), size_t(4096));
}

TEST(Broadphase, SteadyStepsDoNotAllocate) {
  Broadphase bp(4.0f);
  for (int i = 0; i < 1000; ++i) bp.Insert(Box({float(i % 40) * 2, 0, float(i / 40) * 2}), ProxyKind::Static);
  std::vector<ProxyId> movers;
  for (int i = 0; i < 10; ++i) movers.push_back(bp.Insert(Box({float(i) * 7, 0, 0}), ProxyKind::Dynamic));
  std::vector<ProxyPair> pairs;
  auto step = [&](float t) {
    for (size_t i = 0; i < movers.size(); ++i) bp.Update(movers[i], Box({float(i) * 7, 0, t}, {1.5f, 1, 1.5f}));
    bp.FindPairs(pairs);
  };
  for (int i = 0; i < 50; ++i) step(float(i));  // warm up: the pair vector grows to its size
  testing_support::AllocationWatch counter;
  for (int i = 0; i < 50; ++i) step(float(i));
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_FALSE(pairs.empty());
}

}  // namespace
}  // namespace engine
