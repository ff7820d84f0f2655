#include <gtest/gtest.h>

#include "engine/routine/routine.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/engine_fixture.h"

namespace {

using testing_support::AllocationWatch;
using testing_support::EngineTest;

class Busy : public engine::Component {
 public:
  int ticks = 0;
  void Awake() override { RegisterMethod("Tick", [this] { ++ticks; }); }
  void Update() override {
    transform()->SetLocalPosition(transform()->localPosition() + glm::vec3(0, 0, 0.1f));
  }
  void LateUpdate() override { ++ticks; }
  engine::Routine Pulse() {
    for (;;) {
      co_await engine::WaitForSeconds{0.05f};
      ++ticks;
      co_await engine::NextFrame{};
    }
  }
};

using FrameLoop = EngineTest;

TEST_F(FrameLoop, SteadyStateFramesAllocateNothing) {
  for (int i = 0; i < 200; ++i) {
    auto* busy = engine::GameObject::Create("busy")->AddComponent<Busy>();
    busy->StartCoroutine(busy->Pulse());
    engine::GameObject::Create("child", busy->transform());
  }
  Step(30);  // lists and heaps reach their working size
  {
    AllocationWatch probe;
    auto counted = std::make_unique<int>(1);
    ASSERT_GT(probe.Count(), 0u) << "the allocation counter is not in effect";
  }
  AllocationWatch watch;
  Step(120);
  EXPECT_EQ(watch.Count(), 0u);
}

}  // namespace
