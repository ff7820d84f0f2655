#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/transform.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/near.h"

namespace {

using engine::GameObject;
using engine::Transform;
using testing_support::EngineTest;

using testing_support::Near;

using TransformTest = EngineTest;

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 input;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // positive yaw turns +Z toward +X
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // positive pitch tips forward down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},   // X first, then Y: up -> forward -> right
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // Z first: right -> up, then Y leaves up alone
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(engine::EulerToQuat(c.euler) * c.input, c.expected)) << c.euler.x << "," << c.euler.y;
  }
  glm::vec3 angles{30, 200, 10};
  EXPECT_TRUE(Near(engine::QuatToEuler(engine::EulerToQuat(angles)), angles, 1e-3f));
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalPlacement) {
  Transform* parent = GameObject::Create("parent")->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});

  Transform* kept = GameObject::Create("kept")->transform();
  kept->SetPosition({1, 2, 3});
  kept->SetParent(parent, true);
  EXPECT_TRUE(Near(kept->position(), {1, 2, 3}));
  EXPECT_TRUE(Near(kept->lossyScale(), {1, 1, 1}));

  Transform* local = GameObject::Create("local")->transform();
  local->SetPosition({1, 0, 0});
  local->SetParent(parent, false);
  EXPECT_TRUE(Near(local->localPosition(), {1, 0, 0}));
  EXPECT_TRUE(Near(local->position(), {10, 0, -2}));  // right of a parent facing +X is -Z, scaled by 2
  EXPECT_TRUE(Near(local->forward(), {1, 0, 0}));

  // A moved parent carries its children.
  parent->SetPosition({0, 0, 0});
  EXPECT_TRUE(Near(local->position(), {0, 0, -2}));
}

TEST_F(TransformTest, RotateAroundMovesAlongTheArcAndTurnsTheFacing) {
  Transform* t = GameObject::Create("t")->transform();
  t->SetPosition({0, 0, 5});
  t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  EXPECT_TRUE(Near(t->position(), {5, 0, 0}));
  EXPECT_TRUE(Near(t->forward(), {1, 0, 0}));
  t->SetForward({0, 0, -1});
  EXPECT_TRUE(Near(t->forward(), {0, 0, -1}));
  EXPECT_TRUE(Near(t->up(), {0, 1, 0}));
}

TEST_F(TransformTest, ParentingToOwnDescendantIsRefused) {
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  engine::LogCapture capture;
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(a->Find("b"), b);
}

// Leaving takes an entry from anywhere in the list, the last one included;
// what stays is listed exactly once, and a moved one is not listed again.
TEST_F(TransformTest, ChangedTrackedListsEachMovedTransformOnceWhateverLeaves) {
  std::vector<Transform*> moved;
  for (int i = 0; i < 6; ++i) {
    Transform* t = GameObject::Create("Tracked")->transform();
    t->SetTracked(true);
    t->SetPosition({float(i), 0, 0});
    moved.push_back(t);
  }
  Transform* parent = moved[5];
  Transform* child = GameObject::Create("Child")->transform();
  child->SetParent(parent);
  child->SetTracked(true);
  Transform::ClearChangedTracked();

  for (Transform* t : moved) t->SetPosition(t->position() + glm::vec3(0, 1, 0));  // child listed with its parent
  moved[1]->SetTracked(false);
  child->SetTracked(false);  // the last entry
  moved[0]->SetTracked(false);
  moved[2]->SetPosition({9, 9, 9});
  moved[1]->SetPosition({9, 9, 9});  // no longer tracked
  std::vector<Transform*> listed = Transform::ChangedTracked();
  std::sort(listed.begin(), listed.end());
  std::vector<Transform*> expected = {moved[2], moved[3], moved[4], moved[5]};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);

  // Cleared, every one can be listed again, each in its new place.
  Transform::ClearChangedTracked();
  moved[4]->SetTracked(false);
  moved[5]->SetPosition({1, 2, 3});
  moved[3]->SetPosition({1, 2, 3});
  moved[5]->SetTracked(false);  // moved[3] takes its place
  moved[2]->SetPosition({1, 2, 3});
  moved[3]->SetTracked(false);
  EXPECT_EQ(Transform::ChangedTracked(), std::vector<Transform*>{moved[2]});
}

}  // namespace
