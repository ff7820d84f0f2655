// What a UI component implements to receive a finger's events.
//
// A touch goes to the topmost raycast-target widget under the finger; from
// there the events go up the hierarchy to the first active component that
// handles them: presses (down, up, click) and drags separately, so a button
// inside a scroll view takes the tap and the scroll view takes the swipe. Once
// a finger drags far enough, a drag handler that is not also the press handler
// takes over, and the press ends without a click.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Canvas;

struct PointerEvent {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom left
  glm::vec2 delta{0.0f};          // screen pixels since the last event of this finger
  glm::vec2 pressPosition{0.0f};  // where the finger went down
  // The same in the canvas units of the canvas the finger pressed on.
  glm::vec2 canvasPosition{0.0f};
  glm::vec2 canvasDelta{0.0f};
  Canvas* canvas = nullptr;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // Which events the handler takes; the others pass on up the hierarchy.
  virtual bool HandlesPress() const { return true; }
  virtual bool HandlesDrag() const { return false; }

  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  // The finger lifted (or the press was taken over by a drag or cancelled).
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  // The finger lifted over the handler it went down on.
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

}  // namespace engine
