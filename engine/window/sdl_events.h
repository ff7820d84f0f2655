// SDL events in the engine's terms. The translator is a pure state machine
// (tests feed it hand-made SDL_Events); SdlInput pumps SDL's queue through it,
// hands touches and the back key to the input system, and delivers the
// application events.
//
//  - A mouse press, drag and release act as finger 0 (left button only;
//    mouse events SDL makes up from touches are ignored).
//  - Touch events are fingers 0 to 9, numbered in the order they went down,
//    reusing the lowest free number, as phones do.
//  - Positions are drawable pixels with the origin at the bottom left.
//  - Escape and the Android back key are the back key (not key repeats).
//  - Closing the window quits; minimizing, losing focus or going to the
//    background pauses, and restoring or regaining focus resumes (each
//    reported once per change). While paused, presses are ignored, and the
//    fingers down at the pause count as lifted.
//  - A window minimised or hidden is not visible until restored or shown;
//    an exposed or resized window asks for its picture again (the loop draws
//    a paused application's still picture only then).
#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/input/input.h"
#include "engine/window/frame_pacing.h"

union SDL_Event;

namespace engine {

struct DeviceEvent {
  enum class Kind { None, Touch, BackKey, Quit, Pause, Resume, Resize, Expose };
  Kind kind = Kind::None;
  RawTouchEvent touch{RawTouchKind::Down, 0, {0.0f, 0.0f}};
  glm::ivec2 size{0, 0};  // Resize: the new window size (window units)
};

class SdlEventTranslator {
 public:
  static constexpr int kMaxFingers = 10;

  // Window units (mouse coordinates) and drawable pixels (what Screen uses).
  void SetSizes(glm::ivec2 windowSize, glm::ivec2 pixelSize);
  DeviceEvent Translate(const SDL_Event& event);
  bool paused() const { return paused_; }
  bool visible() const { return visible_; }

 private:
  glm::vec2 MousePixels(int x, int y) const;
  glm::vec2 TouchPixels(float x, float y) const;
  int FingerSlot(int64_t sdlFinger, bool claim);
  DeviceEvent PauseChange(bool pause);

  glm::vec2 windowSize_{540.0f, 960.0f};
  glm::vec2 pixelSize_{540.0f, 960.0f};
  bool mouseDown_ = false;
  bool paused_ = false;
  bool visible_ = true;
  std::array<int64_t, kMaxFingers> fingers_{};
  std::array<bool, kMaxFingers> fingerUsed_{};
};

class Window;

class SdlInput final : public InputSource {
 public:
  explicit SdlInput(Window& window);

  // Empties SDL's queue: touches wait for the next Poll; quit and pause reach
  // the running engine at once (Engine::SendApplicationQuit / Pause), and a
  // resize updates Screen.
  void PumpEvents();
  void Poll(InputFrame& frame) override;
  bool quitRequested() const { return quit_; }
  // The window's state for the frame pacer; the exposure is taken (reported once).
  WindowState TakeWindowState();
  // Blocks until an event arrives or `seconds` pass (then PumpEvents takes it).
  static void WaitForEvents(double seconds);

 private:
  void UpdateSizes();

  Window& window_;
  SdlEventTranslator translator_;
  InputFrame pending_;
  bool quit_ = false;
  bool exposed_ = false;
};

}  // namespace engine
