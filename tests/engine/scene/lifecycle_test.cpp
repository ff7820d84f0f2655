/*
 * Pins down when component callbacks run as objects are created, switched on and off, destroyed or
 * loaded with a scene. Watcher adds a line to a shared CallLog for each callback, and the tests
 * compare the joined log after each Step. LifecycleTest owns that log and publishes it through
 * gLog before a test body runs. The later tests replace the scene source with small builders to
 * follow loads from request to activation.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_queries.h"
#include "engine/scene/transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using testing_support::CallLog;
using testing_support::EngineTest;

// Components are made by AddComponent, which gets no log to pass on, so they reach the log of the
// running test through this pointer. They don't check it for null: SetUp must have set it before a
// callback runs.
CallLog* gLog = nullptr;

class Watcher : public Component {
 public:
  std::string tagName = "w";
  void Awake() override { gLog->Add(tagName + ".Awake"); }
  void OnEnable() override { gLog->Add(tagName + ".OnEnable"); }
  void Start() override { gLog->Add(tagName + ".Start"); }
  void Update() override { gLog->Add(tagName + ".Update"); }
  void LateUpdate() override { gLog->Add(tagName + ".LateUpdate"); }
  void OnDisable() override { gLog->Add(tagName + ".OnDisable"); }
  void OnDestroy() override { gLog->Add(tagName + ".OnDestroy"); }
};

// Makes one Watcher from inside Update. AddComponent has already run Awake and OnEnable when it
// returns, so those two are logged under the default name "w" and the later ones under "late".
class Spawner : public Component {
 public:
  bool spawned = false;
  void Update() override {
    if (spawned) return;
    spawned = true;
    auto* w = GameObject::Create("late")->AddComponent<Watcher>();
    w->tagName = "late";
  }
};

// Each overrides one callback only (or none): Start must still come before the frame ones.
class Plain : public Component {};
class StartOnly : public Component {
 public:
  void Start() override { gLog->Add("s.Start"); }
};
class LateOnly : public Component {
 public:
  void LateUpdate() override { gLog->Add("l.LateUpdate"); }
};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gLog = &log;
  }
  CallLog log;
};

// Components that override few callbacks (or none) take the same turns as the rest.
TEST_F(LifecycleTest, ComponentsOverridingFewCallbacksKeepTheirTurns) {
  auto* object = GameObject::Create("a");
  object->AddComponent<Plain>();
  object->AddComponent<StartOnly>();
  object->AddComponent<LateOnly>();
  // Adding the components logs nothing: Start waits for the first frame.
  EXPECT_EQ(log.Joined(), "");
  Step();
  EXPECT_EQ(log.Joined(), "s.Start,l.LateUpdate");
  Step();
  EXPECT_EQ(log.Joined(), "s.Start,l.LateUpdate,l.LateUpdate");
}

TEST_F(LifecycleTest, CallbacksRunInTheDocumentedOrder) {
  auto* w = GameObject::Create("a")->AddComponent<Watcher>();
  EXPECT_EQ(log.Joined(), "w.Awake,w.OnEnable");
  Step();
  EXPECT_EQ(log.Joined(), "w.Awake,w.OnEnable,w.Start,w.Update,w.LateUpdate");
  log.calls.clear();
  w->gameObject()->SetActive(false);
  w->gameObject()->SetActive(true);
  Step();
  // Start is absent here: switching an object off and on does not start it again.
  EXPECT_EQ(log.Joined(), "w.OnDisable,w.OnEnable,w.Update,w.LateUpdate");
  log.calls.clear();
  engine::Destroy(w->gameObject());
  EXPECT_EQ(log.Joined(), "");
  Step();
  // A doomed object still gets its Update and LateUpdate in the frame that removes it, and is
  // disabled before OnDestroy.
  EXPECT_EQ(log.Joined(), "w.Update,w.LateUpdate,w.OnDisable,w.OnDestroy");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* go = GameObject::Create("a");
  // Must come before AddComponent, which would otherwise run Awake and OnEnable at once.
  go->SetActive(false);
  go->AddComponent<Watcher>();
  Step();
  EXPECT_EQ(log.Joined(), "");
  go->SetActive(true);
  Step();
  EXPECT_EQ(log.Joined(), "w.Awake,w.OnEnable,w.Start,w.Update,w.LateUpdate");
}

TEST_F(LifecycleTest, ObjectsMadeDuringAFrameTakePartFromTheNext) {
  GameObject::Create("spawner")->AddComponent<Spawner>();
  Step();  // Spawner starts and spawns during Update; Awake runs before the name is set
  EXPECT_EQ(log.Joined(), "w.Awake,w.OnEnable");
  Step();
  // The new object missed even the LateUpdate of the frame that made it; its Start, Update and
  // LateUpdate all come in the second Step.
  EXPECT_EQ(log.Joined(), "w.Awake,w.OnEnable,late.Start,late.Update,late.LateUpdate");
}

TEST_F(LifecycleTest, DestroyIsDeferredAndTakesChildrenWithIt) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  auto* w = child->AddComponent<Watcher>();
  // A Ref does not keep its target alive: it compares equal to nullptr once the object is
  // destroyed, so it can be tested afterwards where a raw pointer could not.
  Ref<GameObject> parentRef = parent;
  Ref<GameObject> childRef = child;
  Ref<Watcher> watcherRef = w;
  engine::Destroy(parent);
  EXPECT_NE(parentRef, nullptr);  // still alive until the frame ends
  EXPECT_EQ(childRef->name(), "child");
  Step();
  EXPECT_EQ(parentRef, nullptr);
  EXPECT_EQ(childRef, nullptr);
  EXPECT_EQ(watcherRef, nullptr);
  EXPECT_FALSE(watcherRef);
  // A new object may reuse the slot; old references still read none.
  GameObject* fresh = GameObject::Create("fresh");
  EXPECT_EQ(childRef, nullptr);
  EXPECT_NE(Ref<GameObject>(fresh), nullptr);
  EXPECT_TRUE(log.Joined().find("w.OnDestroy") != std::string::npos);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndFindSkipsThem) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Watcher>();
  parent->SetActive(false);
  // activeSelf is the child's own switch, which the parent leaves alone; activeInHierarchy also
  // needs the parents to be active.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(engine::FindObjectOfType<Watcher>(), nullptr);
  // Passing true includes inactive objects in the search.
  EXPECT_NE(engine::FindObjectOfType<Watcher>(true), nullptr);
  EXPECT_EQ(engine::FindGameObject("child"), nullptr);
  parent->SetActive(true);
  EXPECT_EQ(engine::FindGameObject("child"), child);
  // Two enables but one Awake: an object wakes only once.
  EXPECT_EQ(log.Joined(), "w.Awake,w.OnEnable,w.OnDisable,w.OnEnable");
}

TEST_F(LifecycleTest, SurvivingObjectsOutliveASingleSceneLoad) {
  // The source maps a scene name to a builder, and the builder fills the scene and returns whether
  // it worked. This one ignores the name, so "Next" can be loaded.
  engine().scenes().SetSceneSource([](std::string_view) {
    return [](engine::Scene& scene, std::string&) {
      engine::Lifecycle::Current().CreateObject("in new scene", nullptr, &scene);
      return true;
    };
  });
  Ref<GameObject> keeper = GameObject::Create("keeper");
  Ref<GameObject> goner = GameObject::Create("goner");
  engine::DontDestroyOnLoad(keeper.get());
  ASSERT_TRUE(engine().scenes().LoadSceneNow("Next"));
  EXPECT_NE(keeper, nullptr);
  EXPECT_EQ(goner, nullptr);
  EXPECT_NE(engine::FindGameObject("in new scene"), nullptr);
}

TEST_F(LifecycleTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  int built = 0;
  engine().scenes().SetSceneSource([&](std::string_view name) -> engine::SceneManager::SceneBuilder {
    // An empty builder means there is no such scene; the load of "Nowhere" below fails this way.
    if (name != "Play") return {};
    return [&](engine::Scene& scene, std::string&) {
      ++built;
      engine::Lifecycle::Current().CreateObject("player", nullptr, &scene)->AddComponent<Watcher>();
      return true;
    };
  });
  auto op = engine().scenes().LoadSceneAsync("Play");
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  // One Step builds the scene and takes progress from 0 to 0.9, where it holds for as long as
  // activation is not allowed.
  Step();
  EXPECT_EQ(built, 1);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  Step(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(log.Joined(), "");  // built objects sleep until activation
  op->allowSceneActivation = true;
  // Setting the flag does nothing by itself; the next Step activates the scene and wakes the
  // player.
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(log.Joined(), "w.Awake,w.OnEnable");
  EXPECT_EQ(engine().scenes().activeScene()->name(), "Play");

  auto missing = engine().scenes().LoadSceneAsync("Nowhere");
  // The request has been made already, but the failure is only logged during the Step, so the
  // capture still sees it.
  engine::LogCapture capture;
  Step();
  EXPECT_TRUE(missing->failed());
  EXPECT_TRUE(capture.Contains("Nowhere"));
}

TEST_F(LifecycleTest, AHeldLoadWhoseSceneIsUnloadedFailsCleanly) {
  engine().scenes().SetSceneSource([&](std::string_view name) -> engine::SceneManager::SceneBuilder {
    // The builder runs after this function has returned, so it takes its own copy of the text and
    // holds neither the view nor a reference to this local.
    std::string objectName = "in " + std::string(name);
    return [objectName](engine::Scene& scene, std::string&) {
      engine::Lifecycle::Current().CreateObject(objectName, nullptr, &scene)->AddComponent<Watcher>();
      return true;
    };
  });
  auto held = engine().scenes().LoadSceneAsync("Shop", engine::LoadSceneMode::Additive);
  held->allowSceneActivation = false;
  Step();
  ASSERT_FLOAT_EQ(held->progress(), 0.9f);
  engine::LogCapture capture;
  engine().scenes().LoadScene("Play");  // single: every other scene goes, the held one too
  Step(2);  // built, then activated
  // A failed load also counts as done, so code that waits for isDone does not wait forever.
  EXPECT_TRUE(held->isDone());
  EXPECT_TRUE(held->failed());
  EXPECT_TRUE(capture.Contains("'Shop' was unloaded before it could activate"));
  held->allowSceneActivation = true;  // nothing left to activate
  Step(2);
  EXPECT_EQ(engine::FindGameObject("in Shop"), nullptr);
  EXPECT_NE(engine::FindGameObject("in Play"), nullptr);
  EXPECT_EQ(engine().scenes().activeScene()->name(), "Play");
}

}  // namespace
