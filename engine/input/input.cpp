/*
 * Turns raw finger events into the list of touches that game code reads during a frame. In the
 * Input phase the touches kept from the last frame are reset first, then the source fills the
 * frame buffer and Apply works its events in, in order. A lifted finger stays listed until the
 * next Input phase erases it, so readers get to see its end.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

InputSystem::InputSystem() {
  frame_.touches.reserve(16);
  touches_.reserve(20);  // ten fingers, each possibly tapped within one frame
}

void InputSystem::OnApplicationPause(bool paused) {
  if (paused) cancelAll_ = true;
}

void InputSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  // Fingers that lifted last frame are gone now; the rest stand still until told otherwise.
  std::erase_if(touches_, [](const Tracked& t) { return t.lifted; });
  for (Tracked& t : touches_) {
    t.touch.phase = TouchPhase::Stationary;
    t.touch.deltaPosition = {0.0f, 0.0f};
    if (cancelAll_) {
      t.touch.phase = TouchPhase::Canceled;
      // Apply skips lifted entries, so later moves of this finger are ignored, while a new Down
      // with the same id starts a fresh touch.
      t.lifted = true;
    }
  }
  cancelAll_ = false;
  frame_.Clear();
  if (source_ != nullptr) source_->Poll(frame_);
  backKeyDown_ = frame_.backKeyDown;
  for (const RawTouchEvent& e : frame_.touches) Apply(e);
}

void InputSystem::Apply(const RawTouchEvent& e) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Tracked& t) { return !t.lifted && t.touch.fingerId == e.fingerId; });
  switch (e.kind) {
    case RawTouchKind::Down:
      // A second Down for a finger that is already held is dropped, which keeps at most one
      // unlifted entry per id.
      if (it == touches_.end()) touches_.push_back({{e.fingerId, e.position, {0.0f, 0.0f}, TouchPhase::Began}});
      return;
    case RawTouchKind::Move:
      if (it == touches_.end()) return;
      // Adds up over several moves in one frame: x going 10, 14, 20 gives 4 + 6 = 10. It must run
      // before the position is overwritten.
      it->touch.deltaPosition += e.position - it->touch.position;
      it->touch.position = e.position;
      // A press that also moves in its first frame stays Began, or readers would miss it.
      if (it->touch.phase != TouchPhase::Began) it->touch.phase = TouchPhase::Moved;
      return;
    case RawTouchKind::Up:
    case RawTouchKind::Cancel: {
      if (it == touches_.end()) return;
      const TouchPhase end = e.kind == RawTouchKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      it->lifted = true;
      if (it->touch.phase == TouchPhase::Began) {
        // Down and up within one frame: the press stays reported, the release follows it.
        const Touch ending{e.fingerId, e.position, e.position - it->touch.position, end};
        touches_.push_back({ending, true});
      } else {
        it->touch.deltaPosition += e.position - it->touch.position;
        it->touch.position = e.position;
        it->touch.phase = end;
      }
      return;
    }
  }
}

InputSystem& Input::System() {
  return EngineSystems::Current().GetOrAdd<InputSystem>({FramePhase::Input});
}

int Input::touchCount() { return System().touchCount(); }
Touch Input::GetTouch(int index) { return System().GetTouch(index); }
bool Input::GetBackKeyDown() { return System().backKeyDown(); }

}  // namespace engine
