// Touch input and the back key, as seen by game code during a frame.
//
// Each frame the input system asks its source for raw finger events (down, move,
// up, cancel) and turns them into touches: a finger that went down this frame is
// Began, one that moved is Moved (with its change in pixels since the last
// frame), one that stayed is Stationary, one that lifted is Ended (and gone the
// frame after), Canceled likewise. A finger that goes down and up between two
// frames (a quick tap) gives two touches in that frame, in order: Began, then
// Ended, so every reader sees both the press and the release. A pause of the
// application cancels every finger (Canceled in the first frame after the
// resume). Positions are screen pixels, origin bottom left.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/engine_system.h"
#include "engine/scene/game_object.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

enum class RawTouchKind { Down, Move, Up, Cancel };

struct RawTouchEvent {
  RawTouchKind kind;
  int fingerId;
  glm::vec2 position;
};

// What a source reports for one frame.
struct InputFrame {
  std::vector<RawTouchEvent> touches;  // in the order they happened
  bool backKeyDown = false;
  void Clear() {
    touches.clear();
    backKeyDown = false;
  }
};

// Where input comes from: a device backend, a script for tests and bots.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll(InputFrame& frame) = 0;
};

class InputSystem : public EngineSystem {
 public:
  InputSystem();
  void OnPhase(FramePhase phase) override;
  void OnApplicationPause(bool paused) override;
  // The source is not owned; nullptr means no input.
  void SetSource(InputSource* source) { source_ = source; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)].touch; }
  bool backKeyDown() const { return backKeyDown_; }

 private:
  struct Tracked {
    Touch touch;
    bool lifted = false;  // the finger went up or was cancelled this frame: gone the next
  };
  void Apply(const RawTouchEvent& e);

  InputSource* source_ = nullptr;
  InputFrame frame_;
  std::vector<Tracked> touches_;
  bool backKeyDown_ = false;
  bool cancelAll_ = false;  // a pause came: every finger ends cancelled in the next frame
};

// Static access for game code; the running engine's input system (made on first use).
class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  // The back key (Escape on desktop, the phone's back button) went down this frame.
  static bool GetBackKeyDown();
  static InputSystem& System();
};

}  // namespace engine
