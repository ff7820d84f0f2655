// Routing of touches to UI widgets, and the test whether a finger is over one.
//
// For each touch of the frame the topmost raycast-target widget under the
// finger is found (inactive objects, disabled widgets and widgets under a
// group that lets touches through do not count). The press goes to the first
// press handler at or above that widget, drags to the first drag handler (see
// engine/ui/pointer_handler.h). A click is a press and a release over the same
// handler; buttons and sliders test their own interactable state.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/object.h"

namespace engine {

class Canvas;
class InputSystem;
class PointerHandler;
class UiSystem;
struct PointerEvent;
struct Touch;

class UiEvents {
 public:
  // A finger that moved this far (canvas units) from where it went down
  // starts a drag.
  static constexpr float kDragThreshold = 20.0f;

  UiEvents();

  // True when the finger's touch of this frame is over a widget that catches
  // touches. Game code asks during Update; false for fingers not down.
  static bool IsPointerOverWidget(int fingerId);

  // Routes the frame's touches; called by the UI system in the input phase.
  void Route(UiSystem& ui, const InputSystem& input);
  bool IsOver(int fingerId) const;

 private:
  struct Finger {
    int fingerId = 0;
    ObjectId press;  // the press handler (a component), none once taken over or gone
    ObjectId drag;   // the drag handler the finger may start
    bool dragging = false;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
    ObjectId canvas;      // the canvas it pressed on
    bool routed = false;  // had a touch this frame
    bool ended = false;   // lifted or cancelled: dropped after this frame's routing
  };
  struct Over {
    int fingerId;
    bool over;
  };

  void RouteTouch(UiSystem& ui, const Touch& touch);
  // The finger's state; fresh when the finger was not known yet.
  Finger& FingerOf(int fingerId, bool& fresh);
  PointerEvent MakeEvent(const Finger& finger, const Touch& touch) const;
  // Ends the drag and the press (without a click).
  void EndFinger(Finger& finger, const PointerEvent& event);

  std::vector<Finger> fingers_;
  std::vector<Over> over_;  // this frame's touches
};

}  // namespace engine
