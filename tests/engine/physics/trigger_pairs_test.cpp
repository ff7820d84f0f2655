/*
 * Feeds a TriggerPairs set with hand-made ids and pair keys, without a scene or colliders. A step
 * gets the ids that changed and the touching pairs that involve them; the set compares these with
 * the pairs it holds and lists what was entered and left. The last test watches allocations
 * instead of those lists.
 */
#include "engine/physics/trigger_pairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

using Keys = std::vector<PairKey>;
using Ids = std::vector<uint32_t>;

TEST(TriggerPairs, EnterAndLeaveAreReportedOncePerPair) {
  TriggerPairs pairs;
  const PairKey ab = MakePairKey(1, 2), ac = MakePairKey(3, 1), bc = MakePairKey(2, 3), cd = MakePairKey(3, 4);
  EXPECT_EQ(MakePairKey(2, 1), ab);
  EXPECT_EQ(PairFirst(ac), 1u);
  EXPECT_EQ(PairSecond(ac), 3u);

  struct Step {
    const char* name;
    Ids changed;
    Keys touching;  // every touching pair with a changed side
    Keys entered, left;
  };
  // The rows run in order on one set, so each builds on the pairs left by the rows before. In the
  // third, only 2 changed: the held pair 1-2 is missing from the list and ends, while 1-3 has no
  // changed side and stays.
  const Step steps[] = {
      {"first contacts, repeats count once", {1, 2, 3, 1}, {ab, ab, ac}, {ab, ac}, {}},
      {"still touching: nothing new", {1}, {ac, ab}, {}, {}},
      {"2 moves away from 1, onto 3", {2}, {bc}, {bc}, {ab}},
      {"4 arrives; 1's pair with 3 stands untouched", {4}, {cd}, {cd}, {}},
      {"3 moves off everything", {3}, {}, {}, {ac, bc, cd}},
      {"nothing changed", {}, {}, {}, {}},
      {"a pair that comes back is entered again", {2}, {ab}, {ab}, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Keys touching = s.touching;
    pairs.Step(s.changed, touching);
    EXPECT_EQ(pairs.Entered(), s.entered);
    EXPECT_EQ(pairs.Left(), s.left);
  }
  EXPECT_TRUE(pairs.Contains(ab));
  EXPECT_FALSE(pairs.Contains(ac));
  EXPECT_EQ(pairs.Count(), 1u);
}

TEST(TriggerPairs, RemovedIdLeavesTheSetAtOnceWithoutReports) {
  TriggerPairs pairs;
  Keys touching = {MakePairKey(1, 2), MakePairKey(2, 5), MakePairKey(3, 4), MakePairKey(1, 5)};
  pairs.Step(Ids{1, 2, 3, 4, 5}, touching);
  Keys removed;
  pairs.RemoveId(2, removed);
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (Keys{MakePairKey(1, 2), MakePairKey(2, 5)}));
  EXPECT_EQ(pairs.Count(), 2u);
  Keys left;
  pairs.PairsOf(5, left);
  EXPECT_EQ(left, (Keys{MakePairKey(1, 5)}));
  // Steps after do not report those pairs a second time.
  touching = {MakePairKey(3, 4), MakePairKey(1, 5)};
  // With all five ids marked as changed, a removed pair still held would turn up in Left, since
  // neither 1-2 nor 2-5 is in the list.
  pairs.Step(Ids{1, 2, 3, 4, 5}, touching);
  EXPECT_TRUE(pairs.Left().empty());
  EXPECT_TRUE(pairs.Entered().empty());
}

TEST(TriggerPairs, SteadyStepsDoNotAllocate) {
  TriggerPairs pairs;
  pairs.Reserve(64);
  Keys touching;
  touching.reserve(64);
  Ids movers;
  for (uint32_t i = 0; i < 20; ++i) movers.push_back(i);
  auto step = [&](uint32_t t) {
    touching.clear();
    // Each mover changes partner at every step, so 20 pairs end and 20 begin: mover 0 meets 100,
    // then 101, and is back at 100 after 30 steps.
    for (uint32_t i = 0; i < 20; ++i) touching.push_back(MakePairKey(i, 100 + (i + t) % 30));
    pairs.Step(movers, touching);
  };
  for (uint32_t t = 0; t < 30; ++t) step(t);  // every id has been met once
  testing_support::AllocationWatch counter;
  for (uint32_t t = 0; t < 100; ++t) step(t);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(pairs.Count(), 20u);
}

}  // namespace
}  // namespace engine
