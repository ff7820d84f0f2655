#include "engine/ui/ui_events.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

enum class Wants { Press, Drag };

// The first live handler at or above the object that takes the events.
Component* FindHandler(const GameObject* object, Wants wants) {
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* handler = dynamic_cast<PointerHandler*>(c.get());
      if (handler == nullptr || !c->isActiveAndEnabled()) continue;
      if (wants == Wants::Press ? handler->HandlesPress() : handler->HandlesDrag()) return c.get();
    }
  }
  return nullptr;
}

// The handler behind an id, or nullptr once it was freed or went inactive.
PointerHandler* Resolve(ObjectId id) {
  auto* component = dynamic_cast<Component*>(FindLiveObject(id));
  if (component == nullptr || !component->isActiveAndEnabled()) return nullptr;
  return dynamic_cast<PointerHandler*>(component);
}

ObjectId IdOf(const Component* c) { return c != nullptr ? c->Id() : ObjectId{}; }

}  // namespace

UiEvents::UiEvents() {
  fingers_.reserve(10);
  over_.reserve(10);
}

bool UiEvents::IsPointerOverWidget(int fingerId) {
  UiSystem* ui = UiSystem::Find();
  return ui != nullptr && ui->events().IsOver(fingerId);
}

bool UiEvents::IsOver(int fingerId) const {
  for (const Over& o : over_) {
    if (o.fingerId == fingerId) return o.over;
  }
  return false;
}

UiEvents::Finger& UiEvents::FingerOf(int fingerId, bool& fresh) {
  fresh = false;
  for (Finger& f : fingers_) {
    if (f.fingerId == fingerId) return f;
  }
  fresh = true;
  Finger& f = fingers_.emplace_back();
  f.fingerId = fingerId;
  return f;
}

void UiEvents::Route(UiSystem& ui, const InputSystem& input) {
  over_.clear();
  for (Finger& f : fingers_) f.routed = false;
  for (int i = 0; i < input.touchCount(); ++i) RouteTouch(ui, input.GetTouch(i));
  // A finger that vanished without an end (input reset) ends as cancelled.
  for (Finger& f : fingers_) {
    if (!f.routed) {
      Touch gone{f.fingerId, f.lastPosition, {0.0f, 0.0f}, TouchPhase::Canceled};
      EndFinger(f, MakeEvent(f, gone));
      f.ended = true;
    }
  }
  std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
}

PointerEvent UiEvents::MakeEvent(const Finger& finger, const Touch& touch) const {
  PointerEvent e;
  e.fingerId = touch.fingerId;
  e.position = touch.position;
  e.delta = touch.deltaPosition;
  e.pressPosition = finger.pressPosition;
  e.canvas = dynamic_cast<Canvas*>(FindLiveObject(finger.canvas));
  if (e.canvas != nullptr) {
    e.canvasPosition = e.canvas->ScreenToCanvas(touch.position);
    e.canvasDelta = touch.deltaPosition / e.canvas->scaleFactor();
  } else {
    e.canvasPosition = touch.position;
    e.canvasDelta = touch.deltaPosition;
  }
  return e;
}

void UiEvents::RouteTouch(UiSystem& ui, const Touch& touch) {
  // The raycast lays out first: handlers of earlier touches may have changed the widgets.
  Canvas* canvas = nullptr;
  Graphic* hit = ui.Raycast(touch.position, &canvas);
  over_.push_back({touch.fingerId, hit != nullptr});

  bool fresh = false;
  Finger& finger = FingerOf(touch.fingerId, fresh);
  bool ending = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  // A finger first seen already down (the UI came up while it was held) begins here.
  bool begins = touch.phase == TouchPhase::Began || fresh;

  if (begins) {
    finger = Finger{touch.fingerId};
    finger.pressPosition = touch.position;
    finger.canvas = IdOf(canvas);
    if (hit != nullptr) {
      finger.press = IdOf(FindHandler(hit->gameObject(), Wants::Press));
      finger.drag = IdOf(FindHandler(hit->gameObject(), Wants::Drag));
    }
  }
  finger.routed = true;
  finger.ended = ending;
  PointerEvent event = MakeEvent(finger, touch);
  finger.lastPosition = touch.position;

  if (begins) {
    if (PointerHandler* press = Resolve(finger.press)) press->OnPointerDown(event);
  }

  // A drag starts once the finger has gone far enough from where it pressed,
  // or at the first move when the press handler drags as well (sliders).
  bool moved = touch.deltaPosition != glm::vec2(0.0f);
  if (moved && !finger.dragging) {
    PointerHandler* drag = Resolve(finger.drag);
    float scale = event.canvas != nullptr ? event.canvas->scaleFactor() : 1.0f;
    float distance = glm::length(touch.position - finger.pressPosition) / scale;
    if (drag != nullptr && (finger.drag == finger.press || distance >= kDragThreshold)) {
      if (finger.press != finger.drag) {
        if (PointerHandler* press = Resolve(finger.press)) press->OnPointerUp(event);
        finger.press = {};
      }
      finger.dragging = true;
      drag->OnBeginDrag(event);
    }
  }
  if (moved && finger.dragging) {
    if (PointerHandler* drag = Resolve(finger.drag)) drag->OnDrag(event);
  }

  if (ending) {
    bool canceled = touch.phase == TouchPhase::Canceled;
    // A click needs the release over the same handler the press went to.
    bool click = !canceled && hit != nullptr && finger.press != ObjectId{} &&
                 IdOf(FindHandler(hit->gameObject(), Wants::Press)) == finger.press;
    ObjectId press = finger.press;
    EndFinger(finger, event);
    if (click) {
      if (PointerHandler* handler = Resolve(press)) handler->OnPointerClick(event);
    }
  }
}

void UiEvents::EndFinger(Finger& finger, const PointerEvent& event) {
  if (finger.dragging) {
    finger.dragging = false;
    if (PointerHandler* drag = Resolve(finger.drag)) drag->OnEndDrag(event);
  }
  if (PointerHandler* press = Resolve(finger.press)) press->OnPointerUp(event);
  finger.press = {};
}

}  // namespace engine
