/*
 * Drives a slider through its setters and through simulated touches, over an 800 unit track with
 * the range 0 to 10. The fixture hangs two visuals on it, a rect stretched by its anchors and an
 * image with a fill amount, and both have to follow the value. Its listener appends to a shared
 * list, so the tests compare whole sequences of notifications, not just the last value.
 */
#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::RectTransform;
using engine::Slider;
using testing_support::UiTest;

class SliderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RectTransform* rt = Box("slider", {100, 100}, {800, 50});  // track from x 100 to 900
    rt->gameObject()->AddComponent<engine::UiImage>();
    slider = rt->gameObject()->AddComponent<Slider>();
    RectTransform* area = engine::CreateUiObject("fill area", rt);
    // Full anchors and a zero size delta make the area exactly as large as the track, so a
    // fraction set on the fill's anchor is the same fraction of the track.
    area->SetAnchors({0, 0}, {1, 1});
    area->SetSizeDelta({0, 0});
    fill = engine::CreateUiObject("fill", area);
    fill->SetSizeDelta({0, 0});
    slider->SetFillRect(fill);
    fillImage = engine::CreateUiObject("fill image", area)->gameObject()->AddComponent<engine::UiImage>();
    slider->SetFillImage(fillImage);
    slider->SetRange(0, 10);
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  engine::UiImage* fillImage = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, ValueIsClampedAndRoundedAndEveryChangeIsNotified) {
  struct Case {
    bool whole;
    float set;
    float value;
  };
  // The cases run in order on one slider, each starting from the value the last one left. Halves
  // round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  const Case cases[] = {
      {false, -3.0f, 0.0f}, {false, 12.0f, 10.0f}, {false, 2.5f, 2.5f},
      {true, 2.5f, 2.0f},   {true, 3.5f, 4.0f},    {true, 7.2f, 7.0f},
  };
  for (const Case& c : cases) {
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value) << "set " << c.set << (c.whole ? " whole" : "");
  }
  EXPECT_EQ(changes, (std::vector<float>{10.0f, 2.5f, 2.0f, 4.0f, 7.0f}));  // clamping -3 to 0 changed nothing

  slider->SetValue(7.0f);              // unchanged: no call
  slider->SetValueWithoutNotify(5.0f);  // changed silently
  EXPECT_EQ(changes.size(), 5u);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
  EXPECT_FLOAT_EQ(fillImage->fillAmount(), 0.5f);
}

TEST_F(SliderTest, FingerPressAndDragSetTheValueAlongTheTrack) {
  Step();  // laid out
  // (300 - 100) / 800 is 0.25, which is 2.5 in the range 0 to 10.
  fingers.Press(0, Px({300, 120}));  // a quarter along
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  fingers.MoveTo(0, Px({1000, 120}));  // past the end
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  EXPECT_FLOAT_EQ(fill->canvasRect().max.x, 900.0f);
  fingers.Release(0, Px({1000, 120}));
  Step();
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 10.0f}));

  slider->SetInteractable(false);
  // This point is the start of the track and would give 0 if the press counted.
  fingers.Press(0, Px({100, 120}));
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

}  // namespace
