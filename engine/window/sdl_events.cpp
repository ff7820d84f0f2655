/*
 * Carries SDL's events to the engine in two steps. PumpEvents drains the queue through the
 * translator, which keeps the finger slots and the paused and visible states and gives back at
 * most one DeviceEvent per SDL event. Touches and the back key gather in pending_ until Poll moves
 * them into an input frame, while quit, pause and resume go straight to the current engine, if
 * there is one. Exposures and resizes set a flag that TakeWindowState hands over once.
 */
#include "engine/window/sdl_events.h"

#include <SDL2/SDL.h>
#include <glm/common.hpp>

#include "engine/input/screen.h"
#include "engine/window/window.h"

namespace engine {

void SdlEventTranslator::SetSizes(glm::ivec2 windowSize, glm::ivec2 pixelSize) {
  // At least 1 on each axis, since MousePixels divides by the window size and a window may report
  // zero.
  windowSize_ = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
  pixelSize_ = glm::max(glm::vec2(pixelSize), glm::vec2(1.0f));
}

// Scales window units to pixels and turns y upwards: with a 540x960 window of 1080x1920 pixels,
// the mouse at (100, 200) gives (200, 1520).
glm::vec2 SdlEventTranslator::MousePixels(int x, int y) const {
  glm::vec2 scale = pixelSize_ / windowSize_;
  return {static_cast<float>(x) * scale.x, pixelSize_.y - static_cast<float>(y) * scale.y};
}

// SDL gives finger positions as fractions of the window with y down, so y = 0.25 at a height of
// 1920 pixels becomes 1440.
glm::vec2 SdlEventTranslator::TouchPixels(float x, float y) const {
  return {x * pixelSize_.x, (1.0f - y) * pixelSize_.y};
}

// Looks for a finger already known before claiming a slot, so a finger keeps its number until it
// lifts. With slots 0 and 1 taken, lifting the first frees 0 for the next finger while the other
// stays 1. Without `claim` an unknown finger gives -1, and the callers drop its event.
int SdlEventTranslator::FingerSlot(int64_t sdlFinger, bool claim) {
  for (int i = 0; i < kMaxFingers; ++i) {
    if (fingerUsed_[static_cast<size_t>(i)] && fingers_[static_cast<size_t>(i)] == sdlFinger) return i;
  }
  if (!claim) return -1;
  for (int i = 0; i < kMaxFingers; ++i) {
    if (!fingerUsed_[static_cast<size_t>(i)]) {
      fingerUsed_[static_cast<size_t>(i)] = true;
      fingers_[static_cast<size_t>(i)] = sdlFinger;
      return i;
    }
  }
  return -1;  // more fingers than a phone reports: ignored
}

DeviceEvent SdlEventTranslator::PauseChange(bool pause) {
  // One change of state can bring several SDL events, such as focus lost and then minimised; the
  // ones after the first become events of kind None.
  if (pause == paused_) return {};
  paused_ = pause;
  // A paused application has no fingers down: the input system cancels them,
  // and what the mouse and fingers do meanwhile is not the game's.
  mouseDown_ = false;
  // With the slots empty, a motion or lift of a finger that was down before the pause finds no
  // slot and is dropped, which is why those cases do not test paused_.
  fingerUsed_.fill(false);
  DeviceEvent out;
  out.kind = pause ? DeviceEvent::Kind::Pause : DeviceEvent::Kind::Resume;
  return out;
}

DeviceEvent SdlEventTranslator::Translate(const SDL_Event& e) {
  DeviceEvent out;
  auto touch = [&](RawTouchKind kind, int finger, glm::vec2 position) {
    out.kind = DeviceEvent::Kind::Touch;
    out.touch = {kind, finger, position};
    return out;
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (paused_) return out;
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) return out;
      mouseDown_ = true;
      return touch(RawTouchKind::Down, 0, MousePixels(e.button.x, e.button.y));
    case SDL_MOUSEMOTION:
      // Motion counts only while a press is held, so hovering makes no touch.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return out;
      return touch(RawTouchKind::Move, 0, MousePixels(e.motion.x, e.motion.y));
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return out;
      mouseDown_ = false;
      return touch(RawTouchKind::Up, 0, MousePixels(e.button.x, e.button.y));
    case SDL_FINGERDOWN: {
      if (paused_) return out;
      int slot = FingerSlot(e.tfinger.fingerId, true);
      if (slot < 0) return out;
      return touch(RawTouchKind::Down, slot, TouchPixels(e.tfinger.x, e.tfinger.y));
    }
    case SDL_FINGERMOTION: {
      int slot = FingerSlot(e.tfinger.fingerId, false);
      if (slot < 0) return out;
      return touch(RawTouchKind::Move, slot, TouchPixels(e.tfinger.x, e.tfinger.y));
    }
    case SDL_FINGERUP: {
      int slot = FingerSlot(e.tfinger.fingerId, false);
      if (slot < 0) return out;
      fingerUsed_[static_cast<size_t>(slot)] = false;
      return touch(RawTouchKind::Up, slot, TouchPixels(e.tfinger.x, e.tfinger.y));
    }
    case SDL_KEYDOWN:
      if (!paused_ && e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
        out.kind = DeviceEvent::Kind::BackKey;
      }
      return out;
    case SDL_QUIT:
      out.kind = DeviceEvent::Kind::Quit;
      return out;
    case SDL_APP_WILLENTERBACKGROUND:
      return PauseChange(true);
    case SDL_APP_DIDENTERFOREGROUND:
      return PauseChange(false);
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.kind = DeviceEvent::Kind::Quit;
          return out;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:  // in a browser: the page went to the background
          // Set apart from the pause, since a window that lost focus first is already paused and
          // PauseChange then reports nothing.
          visible_ = false;
          return PauseChange(true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Losing focus leaves visible_ alone: the window may still be on show and need its
          // picture again.
          return PauseChange(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          visible_ = true;
          return PauseChange(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          return PauseChange(false);
        case SDL_WINDOWEVENT_EXPOSED:
          out.kind = DeviceEvent::Kind::Expose;
          return out;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.kind = DeviceEvent::Kind::Resize;
          out.size = {e.window.data1, e.window.data2};
          return out;
        default:
          return out;
      }
    default:
      return out;
  }
}

SdlInput::SdlInput(Window& window) : window_(window) {
  pending_.touches.reserve(32);
  // Before the first event, so that positions use the real window's size and not the translator's
  // defaults.
  UpdateSizes();
}

void SdlInput::UpdateSizes() {
  glm::ivec2 pixels = window_.pixelSize();
  translator_.SetSizes(window_.windowSize(), pixels);
  Screen::SetSize(pixels.x, pixels.y);
}

void SdlInput::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    DeviceEvent d = translator_.Translate(event);
    switch (d.kind) {
      case DeviceEvent::Kind::None:
        break;
      case DeviceEvent::Kind::Touch:
        pending_.touches.push_back(d.touch);
        break;
      case DeviceEvent::Kind::BackKey:
        pending_.backKeyDown = true;
        break;
      case DeviceEvent::Kind::Quit:
        // Both a window close and SDL_QUIT arrive here; the engine is told only of the first.
        if (!quit_) {
          quit_ = true;
          if (Engine::HasCurrent()) Engine::Current().SendApplicationQuit();
        }
        break;
      case DeviceEvent::Kind::Pause:
      case DeviceEvent::Kind::Resume:
        // Drops only touches queued before the pause; those after a resume in the same pump are
        // kept.
        if (d.kind == DeviceEvent::Kind::Pause) pending_.touches.clear();  // cancelled with the pause
        if (Engine::HasCurrent()) Engine::Current().SendApplicationPause(d.kind == DeviceEvent::Kind::Pause);
        break;
      case DeviceEvent::Kind::Resize:
        // Done while pumping, so the events that follow in the queue are converted with the new
        // sizes.
        UpdateSizes();
        exposed_ = true;
        break;
      case DeviceEvent::Kind::Expose:
        exposed_ = true;
        break;
    }
  }
}

WindowState SdlInput::TakeWindowState() {
  WindowState state;
  state.paused = Engine::HasCurrent() && Engine::Current().applicationPaused();
  state.visible = translator_.visible();
  state.exposed = exposed_;
  exposed_ = false;
  return state;
}

void SdlInput::WaitForEvents(double seconds) {
  // Whole milliseconds, rounded down: 0.1 s waits up to 100 ms, while anything under 1 ms returns
  // at once. The null event leaves what arrived in the queue.
  const int ms = static_cast<int>(seconds * 1000.0);
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void SdlInput::Poll(InputFrame& frame) {
  // Adds to what the frame already holds instead of replacing it, then clears pending_ so that
  // nothing is reported twice.
  frame.touches.insert(frame.touches.end(), pending_.touches.begin(), pending_.touches.end());
  frame.backKeyDown = frame.backKeyDown || pending_.backKeyDown;
  pending_.Clear();
}

}  // namespace engine
