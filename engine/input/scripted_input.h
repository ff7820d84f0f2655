// An input source driven by a script: tests and bots queue finger events and
// back-key presses, which arrive in the next frame's input phase.
#pragma once

#include "engine/input/input.h"

namespace engine {

class ScriptedInput : public InputSource {
 public:
  void Press(int fingerId, glm::vec2 position) { pending_.touches.push_back({RawTouchKind::Down, fingerId, position}); }
  void MoveTo(int fingerId, glm::vec2 position) { pending_.touches.push_back({RawTouchKind::Move, fingerId, position}); }
  void Release(int fingerId, glm::vec2 position) { pending_.touches.push_back({RawTouchKind::Up, fingerId, position}); }
  void Cancel(int fingerId, glm::vec2 position) { pending_.touches.push_back({RawTouchKind::Cancel, fingerId, position}); }
  void PressBack() { pending_.backKeyDown = true; }

  void Poll(InputFrame& frame) override {
    frame.touches.insert(frame.touches.end(), pending_.touches.begin(), pending_.touches.end());
    frame.backKeyDown = frame.backKeyDown || pending_.backKeyDown;
    pending_.Clear();
  }

 private:
  InputFrame pending_;
};

}  // namespace engine
