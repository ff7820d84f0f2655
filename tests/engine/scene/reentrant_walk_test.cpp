// Callbacks that change the tree while the engine walks it: each row moves,
// destroys, adds or deactivates objects from one life-cycle callback, and no
// sibling may be skipped, woken twice or freed without its OnDestroy.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/time.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_queries.h"
#include "engine/scene/transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using testing_support::EngineTest;

// How often one object name woke and was destroyed. A correct walk leaves both numbers equal, and
// neither above 1.
struct Counts {
  int awakes = 0;
  int destroys = 0;
};
// Points at the map of the running fixture, keyed by object name and not by object.
std::map<std::string, Counts>* gCounts = nullptr;

// Counts its own wakes and ends. The map creates a zero entry at the first use of a name, so an
// object that never woke may have no entry.
class Marker : public Component {
 public:
  void Awake() override { ++(*gCounts)[gameObject()->name()].awakes; }
  void OnDestroy() override { ++(*gCounts)[gameObject()->name()].destroys; }
};

// The two enums are the axes of the test: five callbacks times four changes give 20 rows.
enum class Hook { Awake, OnEnable, Start, Update, OnDestroy };
enum class Action { ReparentSelf, DestroySibling, AddChild, DeactivateSibling };

const char* HookName(Hook h) {
  switch (h) {
    case Hook::Awake: return "Awake";
    case Hook::OnEnable: return "OnEnable";
    case Hook::Start: return "Start";
    case Hook::Update: return "Update";
    case Hook::OnDestroy: return "OnDestroy";
  }
  return "?";
}
const char* ActionName(Action a) {
  switch (a) {
    case Action::ReparentSelf: return "re-parent itself to the scene";
    case Action::DestroySibling: return "destroy its next sibling";
    case Action::AddChild: return "add a child to its parent";
    case Action::DeactivateSibling: return "deactivate its next sibling";
  }
  return "?";
}

// The first child of its parent; acts once, from one callback.
class Meddler : public Marker {
 public:
  Hook hook = Hook::Awake;
  Action action = Action::ReparentSelf;
  Ref<GameObject> sibling;
  bool acted = false;

  void Awake() override {
    // The override replaces the base callback, so the count has to be passed on by hand.
    Marker::Awake();
    Act(Hook::Awake);
  }
  void OnEnable() override { Act(Hook::OnEnable); }
  void Start() override { Act(Hook::Start); }
  void Update() override { Act(Hook::Update); }
  void OnDestroy() override {
    Marker::OnDestroy();
    Act(Hook::OnDestroy);
  }

 private:
  // Called from every hook but goes on only in the chosen one. The acted flag is set before the
  // change is made, because the change can itself set off callbacks that lead back here.
  void Act(Hook now) {
    if (now != hook || acted) return;
    acted = true;
    GameObject* parent = gameObject()->parent();
    switch (action) {
      case Action::ReparentSelf: transform()->SetParent(nullptr); break;
      case Action::DestroySibling: engine::Destroy(sibling.get()); break;
      case Action::AddChild: GameObject::Create("N", parent->transform())->AddComponent<Marker>(); break;
      case Action::DeactivateSibling: sibling->SetActive(false); break;
    }
  }
};

class ReentrantWalk : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gCounts = &counts;
  }
  void TearDown() override {
    // The engine goes first: an OnDestroy it may still call writes through gCounts.
    EngineTest::TearDown();
    gCounts = nullptr;
  }
  std::map<std::string, Counts> counts;
};

TEST_F(ReentrantWalk, TreeChangesFromCallbacksSkipNoSibling) {
  const Hook hooks[] = {Hook::Awake, Hook::OnEnable, Hook::Start, Hook::Update, Hook::OnDestroy};
  const Action actions[] = {Action::ReparentSelf, Action::DestroySibling, Action::AddChild,
                            Action::DeactivateSibling};
  for (Hook hook : hooks) {
    for (Action action : actions) {
      SCOPED_TRACE(std::string(HookName(hook)) + " may " + ActionName(action));
      // All rows share one engine and the same names, so the counts must start afresh.
      counts.clear();
      // P, inactive while its children are made, so activating it walks them: A (the meddler), B, C.
      Ref<GameObject> p = GameObject::Create("P");
      p->SetActive(false);
      Ref<GameObject> a = GameObject::Create("A", p->transform());
      Ref<GameObject> b = GameObject::Create("B", p->transform());
      Ref<GameObject> c = GameObject::Create("C", p->transform());
      // P is inactive, so Awake has not run yet and the hook, action and sibling can still be set
      // in time, even for the Awake row.
      auto* m = a->AddComponent<Meddler>();
      m->hook = hook;
      m->action = action;
      m->sibling = b.get();
      b->AddComponent<Marker>();
      c->AddComponent<Marker>();
      p->SetActive(true);
      // The first Step runs Start and Update and carries out a deferred Destroy; the second gives
      // an object added meanwhile a full frame.
      Step(2);
      // This hook only fires once the parent is destroyed. In the other rows the change has
      // already happened, so the surviving tree is checked first.
      if (hook == Hook::OnDestroy) {
        engine::Destroy(p.get());
        Step();
      } else {
        EXPECT_EQ(counts["C"].awakes, 1);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->activeInHierarchy());
        switch (action) {
          case Action::ReparentSelf:
            EXPECT_EQ(a->parent(), nullptr);
            EXPECT_TRUE(b->activeInHierarchy());
            EXPECT_EQ(counts["B"].awakes, 1);
            break;
          case Action::DestroySibling:
            EXPECT_EQ(b, nullptr);
            break;
          case Action::AddChild: {
            GameObject* n = engine::FindGameObject("N");
            ASSERT_NE(n, nullptr);
            EXPECT_TRUE(n->activeInHierarchy());
            EXPECT_EQ(counts["N"].awakes, 1);
            EXPECT_EQ(counts["B"].awakes, 1);
            break;
          }
          case Action::DeactivateSibling:
            // B's wakes are not checked: with the Awake hook it can be switched off before its
            // turn and never wake.
            EXPECT_FALSE(b->activeInHierarchy());
            break;
        }
        engine::Destroy(p.get());
        Step();
      }
      // After moving to the scene root A is no longer a child of P, so destroying P does not take
      // it along.
      if (a != nullptr) engine::Destroy(a.get());
      Step();
      EXPECT_EQ(p, nullptr);
      EXPECT_EQ(a, nullptr);
      EXPECT_EQ(engine::FindGameObject("N"), nullptr);
      // Everything that woke was told it was destroyed, once.
      for (const auto& [name, n] : counts) {
        // Zero is allowed, since B may never have woken; it must then not get an OnDestroy either.
        EXPECT_LE(n.awakes, 1) << name;
        EXPECT_EQ(n.destroys, n.awakes) << name;
      }
      // The loop also accepts a C that never woke, with 0 and 0 or no entry, so its full life is
      // checked here.
      EXPECT_EQ(counts["C"].destroys, 1);
    }
  }
}

class Stopper : public Component {
 public:
  // Filled in after StartCoroutine returns. StopsItself has run up to its first co_await by then
  // and reads the handle only one frame later.
  engine::RoutineHandle self;
  int steps = 0;
  int localsDestroyed = 0;
  struct Guard {
    int* count;
    ~Guard() { ++*count; }
  };
  engine::Routine StopsItself() {
    Guard guard{&localsDestroyed};
    ++steps;
    co_await engine::NextFrame{};
    ++steps;
    // The routine is still running at this point, so its frame cannot be destroyed under it; it
    // goes on to the next co_await and is ended there.
    StopCoroutine(self);
    co_await engine::NextFrame{};  // the stop takes effect here
    ++steps;
  }
  // Stops itself along with the others, so the increment at its end is never reached.
  engine::Routine StopsAll() {
    Guard guard{&localsDestroyed};
    co_await engine::NextFrame{};
    StopAllCoroutines();
    co_await engine::NextFrame{};
    ++steps;
  }
  engine::Routine Waits() {
    Guard guard{&localsDestroyed};
    co_await engine::NextFrame{};
    ++steps;
  }
  engine::Routine WaitsRealSeconds() {
    co_await engine::WaitForSecondsRealtime{0.5f};
    ++steps;
  }
};

TEST_F(ReentrantWalk, RoutinesThatStopThemselves) {
  auto* s = GameObject::Create("s")->AddComponent<Stopper>();
  s->self = s->StartCoroutine(s->StopsItself());
  Step(3);
  // One step inside StartCoroutine and one in the next frame; the third is never reached.
  EXPECT_EQ(s->steps, 2);
  EXPECT_EQ(s->localsDestroyed, 1);
  EXPECT_EQ(engine().routines().RunningCount(), 0u);

  s->steps = 0;
  s->localsDestroyed = 0;
  s->StartCoroutine(s->Waits());     // resumed before StopsAll in the next frame
  s->StartCoroutine(s->StopsAll());
  s->StartCoroutine(s->Waits());     // stopped before its turn
  Step(3);
  // Only the first Waits gets to count, but all three routines lose their frame, hence 3 destroyed
  // locals.
  EXPECT_EQ(s->steps, 1);
  EXPECT_EQ(s->localsDestroyed, 3);
  EXPECT_EQ(engine().routines().RunningCount(), 0u);
}

TEST_F(ReentrantWalk, RealTimeWaitsIgnoreTheTimeScale) {
  auto* s = GameObject::Create("s")->AddComponent<Stopper>();
  // With a scale of zero game time stands still, so a wait on game time would never end.
  engine::Time::SetTimeScale(0.0f);
  s->StartCoroutine(s->WaitsRealSeconds());
  // 29 frames are about 0.483 s and 31 are about 0.517 s, so the wait must end between them; the
  // exact frame is left open.
  Step(29);
  EXPECT_EQ(s->steps, 0);
  Step(2);
  EXPECT_EQ(s->steps, 1);
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
