/*
 * Computes eased values from elapsed time, start, change and duration, and finds the function or
 * name of an Ease in one table. The in-out curves other than sine and bounce scale time to 0..2,
 * so that 1 is the midpoint where their two halves meet. The functions keep no state and neither
 * clamp t nor check d: t must lie in 0 to d, and d must not be zero.
 */
#include "engine/tween/ease.h"

#include <cassert>
#include <cmath>
#include <iterator>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

float Linear(float t, float b, float c, float d) { return c * t / d + b; }

float InQuad(float t, float b, float c, float d) {
  t /= d;
  return c * t * t + b;
}
// With b = 10, c = 20, d = 2 and t = 1 the fraction is 0.5 and the result 25: three quarters of
// the change at half time.
float OutQuad(float t, float b, float c, float d) {
  t /= d;
  return -c * t * (t - 2.0f) + b;
}
float InOutQuad(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t + b;
  // Restarts the second half at 0, where the formula gives c / 2, the value the first half ends
  // on. At three quarters of the time t is 0.5 here and the result is b + 0.875 c.
  t -= 1.0f;
  return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;
}

float InCubic(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t + b;
}
float OutCubic(float t, float b, float c, float d) {
  // Moves the fraction to -1..0, so the cube plus 1 rises from 0 to 1 and flattens at the end.
  t = t / d - 1.0f;
  return c * (t * t * t + 1.0f) + b;
}
float InOutCubic(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t * t + b;
  // The second half runs from -1 to 0; at -1 the bracket is 1, which gives c / 2 and joins the
  // first half.
  t -= 2.0f;
  return c / 2.0f * (t * t * t + 2.0f) + b;
}

float InQuart(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t * t + b;
}
float OutQuart(float t, float b, float c, float d) {
  t = t / d - 1.0f;
  // An even power loses the sign of the negative t, hence -c and the minus 1 where the cubic and
  // quintic have c and plus 1.
  return -c * (t * t * t * t - 1.0f) + b;
}
float InOutQuart(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t * t * t + b;
  t -= 2.0f;
  return -c / 2.0f * (t * t * t * t - 2.0f) + b;
}

float InQuint(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t * t * t + b;
}
float OutQuint(float t, float b, float c, float d) {
  t = t / d - 1.0f;
  return c * (t * t * t * t * t + 1.0f) + b;
}
float InOutQuint(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * t * t * t * t * t + b;
  t -= 2.0f;
  return c / 2.0f * (t * t * t * t * t + 2.0f) + b;
}

float InSine(float t, float b, float c, float d) { return -c * std::cos(t / d * (kPi / 2.0f)) + c + b; }
float OutSine(float t, float b, float c, float d) { return c * std::sin(t / d * (kPi / 2.0f)) + b; }
float InOutSine(float t, float b, float c, float d) { return -c / 2.0f * (std::cos(kPi * t / d) - 1.0f) + b; }

float InExpo(float t, float b, float c, float d) {
  // The power is 2^-10 at t = 0, about 0.001 c above the start, so the exact start is returned
  // separately.
  return t == 0.0f ? b : c * std::pow(2.0f, 10.0f * (t / d - 1.0f)) + b;
}
float OutExpo(float t, float b, float c, float d) {
  return t == d ? b + c : c * (-std::pow(2.0f, -10.0f * t / d) + 1.0f) + b;
}
float InOutExpo(float t, float b, float c, float d) {
  if (t == 0.0f) return b;
  // Must come before t is rescaled, as t can be compared with d only while both are times.
  if (t == d) return b + c;
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * std::pow(2.0f, 10.0f * (t - 1.0f)) + b;
  t -= 1.0f;
  return c / 2.0f * (-std::pow(2.0f, -10.0f * t) + 2.0f) + b;
}

float InCirc(float t, float b, float c, float d) {
  t /= d;
  // A t beyond d makes the root's argument negative and the result NaN.
  return -c * (std::sqrt(1.0f - t * t) - 1.0f) + b;
}
float OutCirc(float t, float b, float c, float d) {
  t = t / d - 1.0f;
  return c * std::sqrt(1.0f - t * t) + b;
}
float InOutCirc(float t, float b, float c, float d) {
  t /= d / 2.0f;
  if (t < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f) + b;
  t -= 2.0f;
  return c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f) + b;
}

float InBack(float t, float b, float c, float d) {
  const float s = kBackOvershoot;
  t /= d;
  // The bracket is negative until t reaches s / (s + 1), about 0.63, so the value first moves away
  // from the target.
  return c * t * t * ((s + 1.0f) * t - s) + b;
}
float OutBack(float t, float b, float c, float d) {
  const float s = kBackOvershoot;
  t = t / d - 1.0f;
  return c * (t * t * ((s + 1.0f) * t + s) + 1.0f) + b;
}
float InOutBack(float t, float b, float c, float d) {
  // Each half is scaled by c / 2, so the overshoot constant is raised to keep the dip at about 10%
  // of c, as in InBack.
  const float s = kBackOvershoot * 1.525f;
  t /= d / 2.0f;
  if (t < 1.0f) return c / 2.0f * (t * t * ((s + 1.0f) * t - s)) + b;
  t -= 2.0f;
  return c / 2.0f * (t * t * ((s + 1.0f) * t + s) + 2.0f) + b;
}

// Elastic curves with Penner's defaults: amplitude c and period 0.3 d (0.45 d
// for in-out), which puts the phase shift at a quarter period.
float InElastic(float t, float b, float c, float d) {
  if (t == 0.0f) return b;
  t /= d;
  if (t == 1.0f) return b + c;
  const float p = d * 0.3f;
  const float s = p / 4.0f;
  t -= 1.0f;
  // t is a fraction but p and s are times, so t is multiplied by d again inside the sine.
  return -(c * std::pow(2.0f, 10.0f * t) * std::sin((t * d - s) * (2.0f * kPi) / p)) + b;
}
float OutElastic(float t, float b, float c, float d) {
  if (t == 0.0f) return b;
  t /= d;
  if (t == 1.0f) return b + c;
  const float p = d * 0.3f;
  const float s = p / 4.0f;
  return c * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * (2.0f * kPi) / p) + c + b;
}
float InOutElastic(float t, float b, float c, float d) {
  if (t == 0.0f) return b;
  t /= d / 2.0f;
  // t was divided by half the duration, so the end is 2 here, not 1 as in the other two.
  if (t == 2.0f) return b + c;
  const float p = d * (0.3f * 1.5f);
  const float s = p / 4.0f;
  t -= 1.0f;
  if (t < 0.0f) return -0.5f * (c * std::pow(2.0f, 10.0f * t) * std::sin((t * d - s) * (2.0f * kPi) / p)) + b;
  return c * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * (2.0f * kPi) / p) * 0.5f + c + b;
}

// Four parabolas of the same width factor, 7.5625 = 2.75 squared. The first reaches c at t = 1 /
// 2.75. Each later one is shifted to its own low point and raised by that height: the second
// touches 0.75 c at 1.5 / 2.75 and is back at c at 2 / 2.75.
float OutBounce(float t, float b, float c, float d) {
  t /= d;
  if (t < 1.0f / 2.75f) return c * (7.5625f * t * t) + b;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return c * (7.5625f * t * t + 0.75f) + b;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return c * (7.5625f * t * t + 0.9375f) + b;
  }
  t -= 2.625f / 2.75f;
  return c * (7.5625f * t * t + 0.984375f) + b;
}
float InBounce(float t, float b, float c, float d) { return c - OutBounce(d - t, 0.0f, c, d) + b; }
float InOutBounce(float t, float b, float c, float d) {
  // Each half plays a full bounce at double speed. The start is passed as 0 and b added
  // afterwards, so that halving affects only the change.
  if (t < d / 2.0f) return InBounce(t * 2.0f, 0.0f, c, d) * 0.5f + b;
  return OutBounce(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

struct EaseEntry {
  EaseFunction function;
  const char* name;
};

// In the order of the enumeration.
constexpr EaseEntry kEases[] = {
    {Linear, "Linear"},
    {InQuad, "InQuad"},         {OutQuad, "OutQuad"},         {InOutQuad, "InOutQuad"},
    {InCubic, "InCubic"},       {OutCubic, "OutCubic"},       {InOutCubic, "InOutCubic"},
    {InQuart, "InQuart"},       {OutQuart, "OutQuart"},       {InOutQuart, "InOutQuart"},
    {InQuint, "InQuint"},       {OutQuint, "OutQuint"},       {InOutQuint, "InOutQuint"},
    {InSine, "InSine"},         {OutSine, "OutSine"},         {InOutSine, "InOutSine"},
    {InExpo, "InExpo"},         {OutExpo, "OutExpo"},         {InOutExpo, "InOutExpo"},
    {InCirc, "InCirc"},         {OutCirc, "OutCirc"},         {InOutCirc, "InOutCirc"},
    {InBack, "InBack"},         {OutBack, "OutBack"},         {InOutBack, "InOutBack"},
    {InElastic, "InElastic"},   {OutElastic, "OutElastic"},   {InOutElastic, "InOutElastic"},
    {InBounce, "InBounce"},     {OutBounce, "OutBounce"},     {InOutBounce, "InOutBounce"},
};
// Compares the counts only; a new ease must also take the same place in the table as in the
// enumeration, because the lookups index by its value.
static_assert(std::size(kEases) == static_cast<size_t>(Ease::Count), "one table row per ease");

}  // namespace

EaseFunction EaseFunctionOf(Ease ease) {
  // Gone in builds with NDEBUG, so callers must pass a real ease; Tween::SetEase replaces values
  // out of range before storing them.
  assert(ease < Ease::Count);
  return kEases[static_cast<size_t>(ease)].function;
}

const char* EaseName(Ease ease) {
  assert(ease < Ease::Count);
  return kEases[static_cast<size_t>(ease)].name;
}

}  // namespace engine
