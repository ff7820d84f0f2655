/*
 * Drives the engine's touch input from a script: a test queues finger events, calls Step to run a
 * frame, and reads what Input reports for that frame. The source is shared through Input::System,
 * so the fixture installs its own script before each test. Events queued between two steps all
 * belong to the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using testing_support::EngineTest;

class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The system is given a pointer to the fixture's member, so events queued in a test body reach
    // it at the next Step.
    Input::System().SetSource(&script);
  }
  engine::ScriptedInput script;
};

TEST_F(InputTest, TouchPhasesFollowTheFingerFrameByFrame) {
  script.Press(0, {100, 200});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Began lasts one frame; with no new event the finger turns Stationary.
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  script.MoveTo(0, {130, 190});
  script.MoveTo(0, {150, 190});  // two moves in one frame add up
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Measured from the last frame's position: (150, 190) - (100, 200) = (50, -10).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(50, -10));
  Step();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
  script.Release(0, {150, 190});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // A lifted finger is still listed for the frame that reports Ended, and is gone in the one
  // after.
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SecondFingerKeepsItsOwnIdAndBackKeyLastsOneFrame) {
  script.Press(0, {10, 10});
  Step();
  script.Press(3, {50, 50});
  script.PressBack();
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  // The argument of GetTouch is a place in the list, not a finger id: finger 3 sits at place 1.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetBackKeyDown());
  Step();
  EXPECT_FALSE(Input::GetBackKeyDown());
  script.Cancel(0, {10, 10});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

// What one frame reports, as "finger:phase" in order.
std::string Reported() {
  // The phase's numeric value is the index here, so the names must keep the order of TouchPhase.
  static const char* const kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};
  std::string out;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const engine::Touch t = Input::GetTouch(i);
    if (!out.empty()) out += ' ';
    out += std::to_string(t.fingerId);
    out += ':';
    out += kPhases[static_cast<int>(t.phase)];
  }
  return out;
}

TEST_F(InputTest, AFingerDownAndUpBetweenTwoFramesIsReportedPressedThenLifted) {
  struct Case {
    const char* name;
    std::vector<engine::RawTouchEvent> events;  // all between two frames
    std::string frame;                          // what that frame reports
    std::string next;                           // and the one after
  };
  using K = engine::RawTouchKind;
  // One finger can fill several entries in a frame, so touchCount may exceed the number of
  // fingers. A move between press and lift adds no entry of its own.
  const Case cases[] = {
      {"tap", {{K::Down, 0, {10, 10}}, {K::Up, 0, {10, 10}}}, "0:began 0:ended", ""},
      {"tap with a slide", {{K::Down, 0, {10, 10}}, {K::Move, 0, {30, 10}}, {K::Up, 0, {40, 10}}},
       "0:began 0:ended", ""},
      {"cancelled at once", {{K::Down, 2, {10, 10}}, {K::Cancel, 2, {10, 10}}}, "2:began 2:canceled", ""},
      {"double tap, still down", {{K::Down, 0, {10, 10}}, {K::Up, 0, {10, 10}}, {K::Down, 0, {12, 10}}},
       "0:began 0:ended 0:began", "0:stationary"},
      {"two fingers", {{K::Down, 0, {10, 10}}, {K::Down, 1, {90, 10}}, {K::Up, 0, {10, 10}}},
       "0:began 1:began 0:ended", "1:stationary"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : c.events) {
      if (e.kind == K::Down) script.Press(e.fingerId, e.position);
      if (e.kind == K::Move) script.MoveTo(e.fingerId, e.position);
      if (e.kind == K::Up) script.Release(e.fingerId, e.position);
      if (e.kind == K::Cancel) script.Cancel(e.fingerId, e.position);
    }
    Step();
    EXPECT_EQ(Reported(), c.frame);
    Step();
    EXPECT_EQ(Reported(), c.next);
    for (int i = 0; i < Input::touchCount(); ++i) script.Release(Input::GetTouch(i).fingerId, {0, 0});
    // The first step reports the lifts and the second drops them, so the next case starts with no
    // touches.
    Step(2);
    ASSERT_EQ(Input::touchCount(), 0);
  }
  // The lifted touch carries the slide from where the finger went down.
  script.Press(0, {10, 10});
  script.MoveTo(0, {30, 10});
  script.Release(0, {40, 10});
  Step();
  // The move is folded into the pressed entry, which therefore shows (30, 10) and not (10, 10).
  // The lift adds only the rest, 40 - 30 = 10.
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(30, 10));
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(40, 10));
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(10, 0));
}

TEST_F(InputTest, APauseCancelsTheFingersDownAndTheFrameAfterTheResumeSaysSo) {
  script.Press(0, {10, 10});
  Step();
  engine().SendApplicationPause(true);
  Step(5);
  // The last report before the pause stays readable through all five steps.
  EXPECT_EQ(Reported(), "0:began");  // nothing moves while paused
  engine().SendApplicationPause(false);
  Step();
  EXPECT_EQ(Reported(), "0:canceled");
  script.Release(0, {10, 10});  // the lift the pause swallowed
  script.Press(0, {20, 20});    // and the next press
  Step();
  // Finger 0 was already cancelled, so its late release adds no "0:ended", and the press starts a
  // new touch under the same id.
  EXPECT_EQ(Reported(), "0:began");
}

}  // namespace
