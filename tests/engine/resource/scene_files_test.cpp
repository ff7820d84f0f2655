/*
 * Loads whole scenes from files under Scenes/ through the scene manager and steps the engine until
 * the operation is done. The good scene is held before activation to show that loading alone wakes
 * nothing; once activation is allowed, the tree is complete and references between its roots are
 * resolved before the first Awake. The failing loads must report an error and leave no objects and
 * no scene behind.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene_queries.h"
#include "tests/engine/resource/content_fixture.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::SceneManager;
using resource_test::ContentTest;
using resource_test::Linker;
using resource_test::Target;

using SceneFiles = ContentTest;

TEST_F(SceneFiles, AsyncLoadBuildsTheSceneFromItsFileAndWakesItOnActivation) {
  Write("Pieces/Coin", R"({"name": "Coin", "components": [{"type": "Target", "value": 5}]})");
  // In a scene, ".." from a root leads to the level where the other roots are found by name, so
  // Controller reaches the Counter under HUD. In a template the same step is an error.
  Write("Scenes/Play", R"({"roots": [
      {"name": "Controller", "components": [{"type": "Linker", "target": {"ref": "../HUD/Counter"},
                                             "holder": {"ref": "../Coins/Coin"}}]},
      {"name": "HUD", "children": [{"name": "Counter", "components": [{"type": "Target", "value": 11}]}]},
      {"name": "Coins", "children": [{"template": "Pieces/Coin", "transform": {"position": [0, 0, 3]}}]}]})");
  auto op = SceneManager::Current().LoadSceneAsync("Play");
  op->allowSceneActivation = false;
  Step(3);
  // Progress stops at 0.9 for as long as activation is held back, however many steps run.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_TRUE(awakes.calls.empty());
  op->allowSceneActivation = true;
  Step();
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  engine::Scene* play = SceneManager::Current().activeScene();
  ASSERT_EQ(play->name(), "Play");
  ASSERT_EQ(play->rootCount(), 3);
  auto* linker = play->roots()[0]->GetComponent<Linker>();
  ASSERT_NE(linker, nullptr);
  // Counter belongs to a later root and wakes after Controller, yet its value was already in
  // place.
  EXPECT_EQ(linker->seenInAwake, 11);
  GameObject* coin = play->roots()[2]->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(linker->holder.get(), coin);
  EXPECT_EQ(coin->transform()->position(), glm::vec3(0, 0, 3));
  EXPECT_EQ(awakes.Joined(), "Controller.Linker,Counter.Target,Coin.Target");
}

TEST_F(SceneFiles, MissingOrMalformedSceneFailsWithTheFileAndPlace) {
  // The first root is valid, so the error must point at /roots/1, and whatever was made for the
  // first root must be gone too.
  Write("Scenes/Broken", R"({"roots": [{"name": "A"}, {"components": [{"type": "Target", "value": [1]}]}]})");
  LogCapture log;
  size_t objectsBefore = engine::LiveObjectCount();
  auto broken = SceneManager::Current().LoadSceneAsync("Broken");
  auto missing = SceneManager::Current().LoadSceneAsync("Nowhere");
  Step(2);
  EXPECT_TRUE(broken->failed());
  EXPECT_TRUE(missing->failed());
  EXPECT_EQ(log.Count(LogLevel::Error, "Scenes/Broken.json: /roots/1/components/0/value: expected an integer"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "scene 'Nowhere' not found"), 1);
  EXPECT_EQ(engine::LiveObjectCount(), objectsBefore);
  EXPECT_EQ(SceneManager::Current().GetSceneByName("Broken"), nullptr);
  EXPECT_TRUE(awakes.calls.empty());
}

}  // namespace
