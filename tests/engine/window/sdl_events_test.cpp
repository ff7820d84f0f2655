/*
 * Feeds hand-built SDL events to the translator and checks the one device event each call returns.
 * The translator remembers the held mouse button, the touch numbers in use and whether the window
 * is paused or visible, so a result depends on the calls before it. An EXPECT line that calls
 * Translate therefore also moves that state on, and reordering or removing one changes what the
 * later lines should see.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/window/sdl_events.h"

namespace {

using engine::DeviceEvent;
using engine::RawTouchKind;
using Kind = DeviceEvent::Kind;

// SDL_Event is a union, so the coordinates must go into the member that belongs to the type:
// motion for moves, button for presses and releases. The button argument has no effect on a move.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

// SDL gives touch positions as fractions of the window, 0 to 1 from the top left, unlike the
// mouse's window coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event WindowEvent(Uint8 what, int a = 0, int b = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = a;
  e.window.data2 = b;
  return e;
}

// A repeat other than 0 marks a key down that comes from holding the key.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

class SdlEventTranslation : public ::testing::Test {
 protected:
  // A 540 x 960 window on a screen with twice as many pixels.
  void SetUp() override { t.SetSizes({540, 960}, {1080, 1920}); }
  // GoogleTest builds a new fixture for each test, so no held button, touch or pause carries over
  // from one to the next.
  engine::SdlEventTranslator t;
};

TEST_F(SdlEventTranslation, MouseDragIsFingerZeroInPixelsFromTheBottomLeft) {
  EXPECT_EQ(t.Translate(Mouse(SDL_MOUSEMOTION, 10, 10)).kind, Kind::None);  // hovering is no touch
  DeviceEvent down = t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));
  ASSERT_EQ(down.kind, Kind::Touch);
  EXPECT_EQ(down.touch.kind, RawTouchKind::Down);
  EXPECT_EQ(down.touch.fingerId, 0);
  // The factor is 1080 / 540 = 2 and y is flipped: x is 100 * 2 = 200, y is (960 - 900) * 2 = 120.
  EXPECT_EQ(down.touch.position, glm::vec2(200.0f, 120.0f));
  DeviceEvent move = t.Translate(Mouse(SDL_MOUSEMOTION, 150, 900));
  EXPECT_EQ(move.touch.kind, RawTouchKind::Move);
  EXPECT_EQ(move.touch.position, glm::vec2(300.0f, 120.0f));
  // The right button is ignored in the middle of the left drag and does not end it: the left
  // release below still gives an Up.
  EXPECT_EQ(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)).kind, Kind::None);
  DeviceEvent up = t.Translate(Mouse(SDL_MOUSEBUTTONUP, 150, 960));
  EXPECT_EQ(up.touch.kind, RawTouchKind::Up);
  EXPECT_EQ(up.touch.position.y, 0.0f);
  // With the button lifted, a move is hovering again.
  EXPECT_EQ(t.Translate(Mouse(SDL_MOUSEMOTION, 20, 20)).kind, Kind::None);
  // Mouse events SDL makes up from touches are not a second finger.
  EXPECT_EQ(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).kind, Kind::None);
}

TEST_F(SdlEventTranslation, TouchesTakeTheLowestFreeFingerNumber) {
  DeviceEvent a = t.Translate(Finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f));
  DeviceEvent b = t.Translate(Finger(SDL_FINGERDOWN, 777, 0.1f, 0.9f));
  EXPECT_EQ(a.touch.fingerId, 0);
  // 0.5 * 1080 = 540, and (1 - 0.25) * 1920 = 1440 after the flip.
  EXPECT_EQ(a.touch.position, glm::vec2(540.0f, 1440.0f));
  EXPECT_EQ(b.touch.fingerId, 1);
  EXPECT_EQ(t.Translate(Finger(SDL_FINGERUP, 501, 0.5f, 0.25f)).touch.fingerId, 0);
  // Lifting the first finger does not renumber the second, which keeps 1 until it is lifted
  // itself.
  EXPECT_EQ(t.Translate(Finger(SDL_FINGERMOTION, 777, 0.2f, 0.9f)).touch.fingerId, 1);
  EXPECT_EQ(t.Translate(Finger(SDL_FINGERDOWN, 42, 0.3f, 0.3f)).touch.fingerId, 0);  // reused
  EXPECT_EQ(t.Translate(Finger(SDL_FINGERMOTION, 9999, 0.2f, 0.9f)).kind, Kind::None);  // never went down
}

TEST_F(SdlEventTranslation, ApplicationEventsAndTheBackKey) {
  EXPECT_EQ(t.Translate(Key(SDLK_ESCAPE)).kind, Kind::BackKey);
  EXPECT_EQ(t.Translate(Key(SDLK_AC_BACK)).kind, Kind::BackKey);
  EXPECT_EQ(t.Translate(Key(SDLK_ESCAPE, 1)).kind, Kind::None);  // held down
  EXPECT_EQ(t.Translate(Key(SDLK_a)).kind, Kind::None);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(t.Translate(quit).kind, Kind::Quit);
  EXPECT_EQ(t.Translate(WindowEvent(SDL_WINDOWEVENT_CLOSE)).kind, Kind::Quit);

  // Pause and resume are reported once per change, whichever event brings it.
  EXPECT_EQ(t.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)).kind, Kind::Pause);
  EXPECT_EQ(t.Translate(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)).kind, Kind::None);
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  EXPECT_EQ(t.Translate(background).kind, Kind::None);
  // One event resumes although three asked for a pause: the pause is a single state, not a count.
  EXPECT_EQ(t.Translate(WindowEvent(SDL_WINDOWEVENT_RESTORED)).kind, Kind::Resume);
  EXPECT_EQ(t.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)).kind, Kind::None);
  // The same event gave None above because the window was paused already; now it is the first to
  // report the change.
  EXPECT_EQ(t.Translate(background).kind, Kind::Pause);
  EXPECT_TRUE(t.paused());
  // A page hidden in a browser pauses as a minimised window does.
  EXPECT_EQ(t.Translate(WindowEvent(SDL_WINDOWEVENT_SHOWN)).kind, Kind::Resume);
  EXPECT_EQ(t.Translate(WindowEvent(SDL_WINDOWEVENT_HIDDEN)).kind, Kind::Pause);

  // The window is still hidden and paused here, yet a resize is reported. The size is passed on as
  // it came, without the factor of 2 that touch positions get.
  DeviceEvent resize = t.Translate(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 800));
  EXPECT_EQ(resize.kind, Kind::Resize);
  EXPECT_EQ(resize.size, glm::ivec2(600, 800));
}

TEST_F(SdlEventTranslation, WhilePausedPressesAreIgnoredAndTheFingersDownCountAsLifted) {
  EXPECT_EQ(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)).kind, Kind::Touch);
  EXPECT_EQ(t.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)).kind, Kind::Touch);
  ASSERT_EQ(t.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)).kind, Kind::Pause);
  // The releases of presses made before the pause give nothing, so whoever reads these events must
  // end those touches on the Pause itself.
  EXPECT_EQ(t.Translate(Mouse(SDL_MOUSEBUTTONUP, 10, 10)).kind, Kind::None);
  EXPECT_EQ(t.Translate(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)).kind, Kind::None);
  EXPECT_EQ(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 20, 20)).kind, Kind::None);
  // The press just before was ignored, so this move has no held button to drag.
  EXPECT_EQ(t.Translate(Mouse(SDL_MOUSEMOTION, 30, 20)).kind, Kind::None);
  EXPECT_EQ(t.Translate(Key(SDLK_ESCAPE)).kind, Kind::None);
  ASSERT_EQ(t.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)).kind, Kind::Resume);
  // The click that brings the window back is a press like any other.
  DeviceEvent press = t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 20, 20));
  EXPECT_EQ(press.kind, Kind::Touch);
  EXPECT_EQ(press.touch.kind, RawTouchKind::Down);
  // Had the pause left finger 7 in its slot, this one would get 1.
  EXPECT_EQ(t.Translate(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f)).touch.fingerId, 0);  // slots freed
}

TEST(SdlEventTranslator, MinimisedOrHiddenIsNotVisibleAndExposureAsksForThePicture) {
  // No sizes are set, as none of these events carries a position.
  engine::SdlEventTranslator t;
  EXPECT_EQ(t.Translate(WindowEvent(SDL_WINDOWEVENT_EXPOSED)).kind, Kind::Expose);
  EXPECT_EQ(t.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)).kind, Kind::Pause);
  EXPECT_TRUE(t.visible());  // out of focus, still on screen
  // The event is None although visibility changes with it, so a caller has to read visible() after
  // each call and not wait for a Pause.
  EXPECT_EQ(t.Translate(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)).kind, Kind::None);  // paused already
  EXPECT_FALSE(t.visible());
  EXPECT_EQ(t.Translate(WindowEvent(SDL_WINDOWEVENT_RESTORED)).kind, Kind::Resume);
  EXPECT_TRUE(t.visible());
  // Hiding a running window changes both states at once: it reports the pause and clears
  // visible().
  EXPECT_EQ(t.Translate(WindowEvent(SDL_WINDOWEVENT_HIDDEN)).kind, Kind::Pause);
  EXPECT_FALSE(t.visible());
  EXPECT_EQ(t.Translate(WindowEvent(SDL_WINDOWEVENT_SHOWN)).kind, Kind::Resume);
  EXPECT_TRUE(t.visible());
}

}  // namespace
