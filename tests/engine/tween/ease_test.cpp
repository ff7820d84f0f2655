/*
 * Checks the easing curves in both forms in which they can be had: a fraction of the way for a
 * fraction of the time, and a four-argument function of time, start, change and duration. One test
 * walks the enumeration and holds each curve to its end points, so a curve added before Count is
 * covered without an edit here. Further tests compare single points with values worked out from
 * the formulas, and sample the overshooting curve to find its peak.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"

namespace {

using engine::Ease;
using engine::EaseFraction;
using engine::EaseFunctionOf;
using engine::EaseName;

// Serves as the number of curves only while the enumerators run from 0 without gaps and Count
// stays last.
constexpr int kEaseCount = static_cast<int>(Ease::Count);

Ease EaseAt(int i) { return static_cast<Ease>(i); }

TEST(Ease, EveryCurveStartsAtItsStartAndEndsAtItsEnd) {
  for (int i = 0; i < kEaseCount; ++i) {
    SCOPED_TRACE(EaseName(EaseAt(i)));
    EXPECT_NEAR(EaseFraction(EaseAt(i), 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EaseFraction(EaseAt(i), 1.0f), 1.0f, 1e-5f);
    // (t, b, c, d) with a start, a change and a duration other than 0, 1, 1.
    const auto f = EaseFunctionOf(EaseAt(i));
    EXPECT_NEAR(f(0.0f, 2.0f, -3.0f, 0.5f), 2.0f, 1e-4f);
    EXPECT_NEAR(f(0.5f, 2.0f, -3.0f, 0.5f), -1.0f, 1e-4f);
    // Time 0.15 of 0.5 is the fraction 0.3, so the two forms must agree there: Linear gives 2 - 3
    // * 0.3 = 1.1.
    EXPECT_NEAR(f(0.15f, 2.0f, -3.0f, 0.5f), 2.0f - 3.0f * EaseFraction(EaseAt(i), 0.3f), 1e-4f);
  }
}

TEST(Ease, KnownValuesOfThePennerCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},   {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},  {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
      {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.5f, 0.5f},     {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.25f, 0.47265625f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.8f, 0.94f},    {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::OutElastic, 0.075f, 1.0f},  // first crosses the end a quarter period in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EaseFraction(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, OutBackOvershootsThenSettles) {
  float peak = 0.0f;
  float peakAt = 0.0f;
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    const float v = EaseFraction(Ease::OutBack, t);
    if (v > peak) {
      peak = v;
      peakAt = t;
    }
  }
  // Overshoot 1.70158 peaks about 10 % past the end, a little past the middle.
  EXPECT_NEAR(peak, 1.1f, 2e-3f);
  // The curve is flat at t = 1 - 2s / (3(s + 1)), which for s = 1.70158 is about 0.58.
  EXPECT_GT(peakAt, 0.5f);
  EXPECT_LT(peakAt, 0.7f);
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad); }

}  // namespace
