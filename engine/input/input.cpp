#include "engine/input/input.h"

#include <algorithm>

namespace engine {

InputSystem::InputSystem() {
  frame_.touches.reserve(16);
  touches_.reserve(10);
}

void InputSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  // Fingers that lifted last frame are gone now; the rest stand still until told otherwise.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0.0f, 0.0f};
  }
  frame_.Clear();
  if (source_ != nullptr) source_->Poll(frame_);
  backKeyDown_ = frame_.backKeyDown;

  for (const RawTouchEvent& e : frame_.touches) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    switch (e.kind) {
      case RawTouchKind::Down:
        if (it == touches_.end()) {
          touches_.push_back({e.fingerId, e.position, {0.0f, 0.0f}, TouchPhase::Began});
        }
        break;
      case RawTouchKind::Move:
        if (it != touches_.end()) {
          it->deltaPosition += e.position - it->position;
          it->position = e.position;
          if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        }
        break;
      case RawTouchKind::Up:
      case RawTouchKind::Cancel:
        if (it != touches_.end()) {
          it->deltaPosition += e.position - it->position;
          it->position = e.position;
          it->phase = e.kind == RawTouchKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        break;
    }
  }
}

InputSystem& Input::System() {
  Engine& engine = Engine::Current();
  if (auto* system = engine.GetSystem<InputSystem>()) return *system;
  return engine.AddSystem<InputSystem>({FramePhase::Input});
}

int Input::touchCount() { return System().touchCount(); }
Touch Input::GetTouch(int index) { return System().GetTouch(index); }
bool Input::GetBackKeyDown() { return System().backKeyDown(); }

}  // namespace engine
