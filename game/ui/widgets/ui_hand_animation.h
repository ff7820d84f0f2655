// The guide's pointing hand, sweeping left and right: each time it becomes
// active it starts at (-moveRange, 0) and tweens its anchored X to +moveRange
// and back, moveTime seconds each way, without end. Becoming inactive stops
// the sweep, so the next activation starts again at the left end.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

class UIHandAnimation : public engine::Component {
 public:
  float moveRange = 160.0f;  // half the sweep, anchored units
  float moveTime = 2.0f;     // seconds of one sweep from end to end

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Sequence mySequence;
  engine::Ref<engine::RectTransform> rectTransform;  // its own, looked up when first needed
};
