// The small animated widgets in fixed-step game time: the squashing button,
// the guide hand's sweep, the sunburst's fade and the steady turn.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "game/ui/widgets/animation_button.h"
#include "game/ui/widgets/ui_hand_animation.h"
#include "game/ui/widgets/ui_rotate.h"
#include "game/ui/widgets/ui_sunbrust.h"
#include "tests/support/ui_fixture.h"

namespace {

using testing_support::UiTest;

// Puts one widget at a time on a test canvas, steps game time by known amounts and compares scale,
// position, alpha or rotation with what the widget's speed gives. Buttons made by MakeButton share
// one click counter, so a test sees late or doubled clicks as well as missing ones. Expected
// values allow a small tolerance where a frame more or less would shift them.
class AnimatedWidgetsTest : public UiTest {
 protected:
  AnimationButton* MakeButton(glm::vec2 min) {
    // With its corner at (100, 100) and sides of 200, the button's centre is (200, 200), where the
    // tests tap.
    engine::RectTransform* rt = Box("Button", min, {200, 200});
    rt->gameObject()->AddComponent<engine::UiImage>();
    auto* button = rt->gameObject()->AddComponent<AnimationButton>();
    button->onClick.AddListener([this] { ++clicks; });
    return button;
  }
  float ScaleOf(const AnimationButton& button) const { return button.transform()->localScale().x; }

  int clicks = 0;
};

TEST_F(AnimatedWidgetsTest, AnimationButtonSquashesThenClicksOncePerTap) {
  AnimationButton* button = MakeButton({100, 100});
  Tap({200, 200});  // the click lands on the second of these frames
  EXPECT_EQ(clicks, 0) << "the click waits for the squash";
  engine().StepSeconds(0.05);
  EXPECT_LT(ScaleOf(*button), 1.0f);
  // Squashed, but no further than the squash scale; the 0.01 is slack for rounding.
  EXPECT_GT(ScaleOf(*button), AnimationButton::kSquashScale - 0.01f);
  engine().StepSeconds(0.2);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(ScaleOf(*button), 1.0f);

  // Two quick taps give two clicks.
  Tap({200, 200});
  // No extra time is stepped between the taps, yet both must count: 1 click from before and 2 now
  // make 3.
  Tap({200, 200});
  engine().StepSeconds(0.3);
  EXPECT_EQ(clicks, 3);
}

TEST_F(AnimatedWidgetsTest, NonInteractableAnimationButtonNeitherSquashesNorClicks) {
  AnimationButton* button = MakeButton({100, 100});
  button->SetInteractable(false);
  Tap({200, 200});
  EXPECT_FLOAT_EQ(ScaleOf(*button), 1.0f);
  // The scale is checked right after the tap and again later, so a delayed squash or click is
  // caught too.
  engine().StepSeconds(0.5);
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(ScaleOf(*button), 1.0f);
}

TEST_F(AnimatedWidgetsTest, AnimationButtonDestroyedMidSquashNeverClicks) {
  AnimationButton* button = MakeButton({100, 100});
  Tap({200, 200});
  // The click is still waiting for the squash here. The counter outlives the button, so a late
  // click would be seen.
  engine::Destroy(button->gameObject());
  engine().StepSeconds(0.5);
  EXPECT_EQ(clicks, 0);
}

TEST_F(AnimatedWidgetsTest, HandSweepsBothWaysAndRestartsAtItsLeftEndAfterADeactivation) {
  engine::RectTransform* rt = Box("Hand", {0, 0}, {100, 100});
  rt->SetAnchoredPosition({40, 70});
  rt->gameObject()->AddComponent<UIHandAnimation>();
  // No frame has run yet: adding the component already moves the hand to its left end and replaces
  // both coordinates set above.
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-160.0f, 0.0f));
  engine().StepSeconds(2.0);  // one sweep to the right end
  EXPECT_NEAR(rt->anchoredPosition().x, 160.0f, 1.0f);
  engine().StepSeconds(1.0);  // half way back
  const float midway = rt->anchoredPosition().x;
  // The bounds only show that the hand has left the right end and not yet reached the left one.
  EXPECT_LT(midway, 150.0f);
  EXPECT_GT(midway, -150.0f);

  rt->gameObject()->SetActive(false);
  engine().StepSeconds(0.5);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, midway) << "an inactive hand stands still";
  rt->gameObject()->SetActive(true);
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-160.0f, 0.0f));
  // Two sweeps of 2 s each, right and back, end where they began.
  engine().StepSeconds(4.0);  // the loop goes on from there
  EXPECT_NEAR(rt->anchoredPosition().x, -160.0f, 1.0f);
}

TEST_F(AnimatedWidgetsTest, SunburstFadesOutInAboutThreeSecondsThenBackWhileTurning) {
  engine::RectTransform* rt = Box("Sunburst", {0, 0}, {100, 100});
  auto* group = rt->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* sun = rt->gameObject()->AddComponent<UISunbrust>();
  Step();
  // At 0.3 a second, 3.2 s take off 0.96, leaving about 0.04: nearly gone, but still fading out.
  engine().StepSeconds(3.2);
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_EQ(sun->direction(), -1);
  engine().StepSeconds(0.2);  // 1 / 0.3 s in all
  EXPECT_EQ(sun->direction(), 1);
  engine().StepSeconds(1.0);
  // The turn came at about 3.33 s and 4.4 s have now passed, so alpha has regained about 1.07 x
  // 0.3 = 0.32.
  EXPECT_NEAR(group->alpha(), 0.3f, 0.05f);
  // -50 degrees a second about the forward axis.
  const glm::vec3 forwardTurn = glm::degrees(glm::eulerAngles(rt->transform()->localRotation()));
  EXPECT_EQ(forwardTurn.x, 0.0f);
  EXPECT_EQ(forwardTurn.y, 0.0f);
  EXPECT_NE(forwardTurn.z, 0.0f);
}

TEST_F(AnimatedWidgetsTest, RotateTurnsSixtyDegreesASecondAboutForwardWithAxisTwo) {
  engine::RectTransform* rt = Box("Coin", {0, 0}, {100, 100});
  auto* rotate = rt->gameObject()->AddComponent<UIRotate>();
  // The axis is not brought to unit length: its 2 multiplies the speed, 2 x 30 = 60 degrees a
  // second, so half a second turns 30.
  rotate->rotateAxis = {0, 0, 2};
  rotate->speed = 30.0f;
  Step();  // Start
  const glm::quat before = rt->transform()->localRotation();
  engine().StepSeconds(0.5);
  // The turn since the first reading alone, whatever the rotation was after Start.
  const glm::quat turn = glm::inverse(before) * rt->transform()->localRotation();
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), 30.0f, 0.5f);
  // The absolute value accepts a turn either way about the forward axis.
  EXPECT_NEAR(std::abs(glm::axis(turn).z), 1.0f, 1e-4f);
}

}  // namespace
