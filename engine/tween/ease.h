// Easing curves: one table of the standard Penner functions.
//
// Every function takes (t, b, c, d): the time since the start, the start value,
// the change and the duration, and returns the value at t. Each returns b at
// t = 0 and b + c at t = d (within float rounding); the back, elastic and bounce
// curves leave [b, b + c] in between.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,  // overshoot 1.70158
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Count
};

// The ease of tweens that name none, unless the tween system is told another.
constexpr Ease kDefaultEase = Ease::OutQuad;

using EaseFunction = float (*)(float t, float b, float c, float d);

// The Penner function of an ease.
EaseFunction EaseFunctionOf(Ease ease);
// Its name as written in the enumeration ("OutQuad"), for logs and test names.
const char* EaseName(Ease ease);
// The eased fraction of a unit change at `fraction` of the way (0 to 1).
inline float EaseFraction(Ease ease, float fraction) { return EaseFunctionOf(ease)(fraction, 0.0f, 1.0f, 1.0f); }

}  // namespace engine
