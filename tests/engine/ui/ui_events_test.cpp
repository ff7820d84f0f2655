#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_image.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Button;
using engine::RectTransform;
using testing_support::CallLog;
using testing_support::UiTest;

// Asks, during Update, whether each of the frame's touches is over a widget.
class OverProbe : public engine::Component {
 public:
  std::vector<bool> answers;
  void Update() override {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
      answers.push_back(engine::UiEvents::IsPointerOverWidget(engine::Input::GetTouch(i).fingerId));
    }
  }
};

// Counts clicks of a button through a connection it keeps, into a count it
// reaches through its own member: a call after it is freed would read freed memory.
class ClickCounter : public engine::Component {
 public:
  void Listen(Button* button, int* count) {
    count_ = count;
    click_ = button->onClick.Connect([this] { ++*count_; });
  }

 private:
  int* count_ = nullptr;
  engine::Connection click_;
};

class UiEventsTest : public UiTest {
 protected:
  // A button with an image over a canvas rectangle, logging its clicks.
  Button* MakeButton(const std::string& name, glm::vec2 min, glm::vec2 size, RectTransform* parent = nullptr) {
    RectTransform* rt = Box(name, min, size, parent);
    rt->gameObject()->AddComponent<engine::UiImage>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([this, name] { log.Add(name); });
    return button;
  }
  CallLog log;
};

TEST_F(UiEventsTest, TapGoesToTheTopmostOfTwoOverlappingButtons) {
  MakeButton("below", {100, 100}, {400, 400});
  Button* above = MakeButton("above", {300, 300}, {400, 400});  // later sibling: on top
  Tap({400, 400});   // where both are
  Tap({150, 150});   // only the lower one
  Tap({650, 650});   // only the upper one
  Tap({900, 900});   // neither
  EXPECT_EQ(log.Joined(), "above,below,above");

  log.calls.clear();
  above->gameObject()->SetActive(false);  // inactive objects take no touches
  Tap({400, 400});
  EXPECT_EQ(log.Joined(), "below");
}

TEST_F(UiEventsTest, ClickNeedsPressAndReleaseOverTheSameInteractableButton) {
  Button* a = MakeButton("a", {100, 100}, {200, 200});
  MakeButton("b", {400, 100}, {200, 200});
  fingers.Press(0, Px({150, 150}));
  Step();
  fingers.MoveTo(0, Px({450, 150}));
  fingers.Release(0, Px({450, 150}));
  Step();
  EXPECT_EQ(log.Joined(), "");  // pressed on a, lifted on b

  a->SetInteractable(false);
  Tap({150, 150});
  EXPECT_EQ(log.Joined(), "");
  EXPECT_EQ(a->targetGraphic()->tint(), Button::kDisabledTint);
  a->SetInteractable(true);
  Tap({150, 150});
  EXPECT_EQ(log.Joined(), "a");

  fingers.Press(0, Px({450, 150}));  // down and up within one frame
  fingers.Release(0, Px({450, 150}));
  Step();
  EXPECT_EQ(log.Joined(), "a,b");
}

TEST_F(UiEventsTest, NonInteractableButtonStillBlocksTheButtonBelow) {
  MakeButton("below", {100, 100}, {400, 400});
  MakeButton("above", {100, 100}, {400, 400})->SetInteractable(false);
  Tap({200, 200});
  EXPECT_EQ(log.Joined(), "");
}

TEST_F(UiEventsTest, ListenerReplacedDuringItsOwnClick) {
  Button* button = MakeButton("b", {100, 100}, {200, 200});
  // The way cells replace their action: the new connection takes the old one's place.
  engine::Connection action;
  action = button->onClick.Connect([&] { action = button->onClick.Connect([&] { log.Add("second"); }); });
  Tap({150, 150});
  EXPECT_EQ(log.Joined(), "b");  // the listener connected during the click waits for the next one
  Tap({150, 150});
  EXPECT_EQ(log.Joined(), "b,b,second");
  EXPECT_EQ(button->onClick.ListenerCount(), 2);
}

TEST_F(UiEventsTest, IsPointerOverWidgetDuringUpdate) {
  MakeButton("button", {100, 100}, {200, 200});
  Box("plain", {600, 600}, {200, 200});  // no graphic: catches nothing
  auto* probe = engine::GameObject::Create("probe")->AddComponent<OverProbe>();
  fingers.Press(0, Px({150, 150}));
  fingers.Press(1, Px({700, 700}));
  Step();
  fingers.Release(0, Px({150, 150}));  // still over it in the frame it lifts
  Step();
  EXPECT_EQ(probe->answers, (std::vector<bool>{true, false, true, false}));
  Step();
  EXPECT_FALSE(engine::UiEvents::IsPointerOverWidget(0));  // lifted: no touch any more
}

TEST_F(UiEventsTest, CanvasGroupLetsTouchesThroughOrDisablesButtons) {
  MakeButton("below", {100, 100}, {400, 400});
  RectTransform* overlay = Box("overlay", {0, 0}, {1080, 1920});
  auto* group = overlay->gameObject()->AddComponent<engine::CanvasGroup>();
  MakeButton("above", {100, 100}, {400, 400}, overlay);

  group->SetBlocksRaycasts(false);
  Tap({200, 200});
  EXPECT_EQ(log.Joined(), "below");
  fingers.Press(0, Px({200, 200}));
  Step();
  EXPECT_TRUE(engine::UiEvents::IsPointerOverWidget(0));  // the lower button counts
  fingers.Release(0, Px({200, 200}));
  Step();

  log.calls.clear();
  group->SetBlocksRaycasts(true);
  group->SetInteractable(false);
  Tap({200, 200});
  EXPECT_EQ(log.Joined(), "");  // caught by the upper button, which may not click
}

TEST_F(UiEventsTest, DestroyedWidgetsAndPlainObjectsLeaveTheTreeSafely) {
  Button* button = MakeButton("doomed", {100, 100}, {200, 200});
  RectTransform* holder = Box("holder", {0, 0}, {1080, 1920});
  engine::GameObject::Create("plain", holder->transform());  // no UI components at all
  MakeButton("kept", {500, 500}, {200, 200}, holder);
  Step();
  engine::Destroy(button->gameObject());
  engine::Destroy(holder->transform()->GetChild(0)->gameObject());
  Step();  // freed at the end of this frame; the next frame's walk finds them gone
  Tap({150, 150});
  Tap({550, 550});
  EXPECT_EQ(log.Joined(), "kept");
  EXPECT_EQ(engine::UiSystem::Current().DrawList().size(), 1u);
}

TEST_F(UiEventsTest, DestroyedComponentsListenerNoLongerRuns) {
  Button* button = MakeButton("b", {100, 100}, {200, 200});
  int clicks = 0;
  auto* counter = engine::GameObject::Create("Counter")->AddComponent<ClickCounter>();
  counter->Listen(button, &clicks);
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);

  engine::Destroy(counter->gameObject());
  Step();  // freed at the end of the frame, and its connection with it
  EXPECT_EQ(button->onClick.ListenerCount(), 1);  // the log's
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log.Joined(), "b,b");
}

}  // namespace
