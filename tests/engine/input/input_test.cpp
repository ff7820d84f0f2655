#include <gtest/gtest.h>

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
    Input::System().SetSource(&script);
  }
  engine::ScriptedInput script;
};

TEST_F(InputTest, TouchPhasesFollowTheFingerFrameByFrame) {
  script.Press(0, {100, 200});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  script.MoveTo(0, {130, 190});
  script.MoveTo(0, {150, 190});  // two moves in one frame add up
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(50, -10));
  Step();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
  script.Release(0, {150, 190});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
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
  EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetBackKeyDown());
  Step();
  EXPECT_FALSE(Input::GetBackKeyDown());
  script.Cancel(0, {10, 10});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
