#include "engine/physics/trigger_pairs.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

using Keys = std::vector<PairKey>;

TEST(TriggerPairs, EnterAndLeaveAreReportedOncePerPair) {
  TriggerPairs pairs;
  const PairKey ab = MakePairKey(1, 2), ac = MakePairKey(3, 1), bc = MakePairKey(2, 3);
  EXPECT_EQ(MakePairKey(2, 1), ab);
  EXPECT_EQ(PairFirst(ac), 1u);
  EXPECT_EQ(PairSecond(ac), 3u);

  struct Step {
    Keys touching;
    Keys entered, left;
  };
  const Step steps[] = {
      {{ab, ab, ac}, {ab, ac}, {}},  // duplicates count once
      {{ac, ab}, {}, {}},            // still touching: nothing new
      {{ac, bc}, {bc}, {ab}},
      {{}, {}, {ac, bc}},
      {{}, {}, {}},
      {{ab}, {ab}, {}},  // a pair that comes back is entered again
  };
  int index = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(index++);
    Keys touching = s.touching;
    pairs.Step(touching);
    EXPECT_EQ(pairs.Entered(), s.entered);
    EXPECT_EQ(pairs.Left(), s.left);
  }
  EXPECT_TRUE(pairs.Contains(ab));
}

TEST(TriggerPairs, RemovedIdLeavesTheSetAtOnce) {
  TriggerPairs pairs;
  Keys touching = {MakePairKey(1, 2), MakePairKey(2, 5), MakePairKey(3, 4)};
  pairs.Step(touching);
  Keys removed;
  pairs.RemoveId(2, removed);
  EXPECT_EQ(removed, (Keys{MakePairKey(1, 2), MakePairKey(2, 5)}));
  EXPECT_EQ(pairs.Current(), (Keys{MakePairKey(3, 4)}));
  // The next step does not report those pairs a second time.
  touching = {MakePairKey(3, 4)};
  pairs.Step(touching);
  EXPECT_TRUE(pairs.Left().empty());
  EXPECT_TRUE(pairs.Entered().empty());
}

TEST(TriggerPairs, SteadyStepsDoNotAllocate) {
  TriggerPairs pairs;
  pairs.Reserve(64);
  Keys touching;
  touching.reserve(64);
  auto step = [&](uint32_t t) {
    for (uint32_t i = 0; i < 20; ++i) touching.push_back(MakePairKey(i, 100 + (i + t) % 30));
    pairs.Step(touching);
  };
  step(0);
  halvick_test::AllocationCounter counter;
  for (uint32_t t = 1; t < 100; ++t) step(t);
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace engine
