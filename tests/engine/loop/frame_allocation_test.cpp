#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/routine/routine.h"
#include "engine/tween/tweens.h"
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

// A piece as a level places it: a trigger volume that a routine and a tween
// keep busy.
class Piece : public engine::Component {
 public:
  void Start() override {
    StartCoroutine(Bob());
    engine::Tweens::Scale(transform(), 2.0f, 0.5f);
  }
  engine::Routine Bob() {
    for (;;) {
      co_await engine::NextFrame{};
      transform()->SetLocalPosition(transform()->localPosition() + glm::vec3(0, 0.01f, 0));
    }
  }
};

// Pieces in a row, two units apart, from place `first` on.
void MakePieces(int first, int count) {
  for (int i = first; i < first + count; ++i) {
    auto* piece = engine::GameObject::Create("piece");
    piece->transform()->SetPosition({float(i) * 2.0f, 0, 0});
    piece->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    piece->AddComponent<Piece>();
  }
}

// Makes as many pieces again as the level has, in one frame of play.
class Spawner : public engine::Component {
 public:
  int count = 0;
  void Update() override {
    MakePieces(300, count);
    count = 0;
  }
};

TEST_F(FrameLoop, AfterALoadingPointPlayMayMakeAsManyPiecesAgainWithoutAllocating) {
  MakePieces(0, 300);
  auto* spawner = engine::GameObject::Create("spawner")->AddComponent<Spawner>();
  Step(5);
  engine().KeepHeadroom();  // a level just built
  AllocationWatch watch;
  spawner->count = 300;
  Step(60);
  EXPECT_EQ(watch.Count(), 0u);
  EXPECT_EQ(engine::PhysicsWorld::Current().ColliderCount(), 600u);
}

}  // namespace
