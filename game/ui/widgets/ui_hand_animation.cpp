/*
 * Runs an endless tween sequence for as long as the hand is enabled.
 */
#include "game/ui/widgets/ui_hand_animation.h"

#include "engine/tween/tweens.h"

void UIHandAnimation::OnEnable() {
  if (rectTransform == nullptr) rectTransform = GetComponent<engine::RectTransform>();
  engine::RectTransform* rt = rectTransform.get();
  if (rt == nullptr) return;
  // The sequence has to begin at the left end, because its second tween returns there and each
  // loop then joins the next without a jump.
  rt->SetAnchoredPosition({-moveRange, 0.0f});
  mySequence = engine::Tweens::NewSequence()
                   .Append(engine::Tweens::AnchorPosX(rt, moveRange, moveTime))
                   .Append(engine::Tweens::AnchorPosX(rt, -moveRange, moveTime))
                   .SetLoops(-1)
                   .SetTarget(this);
}

void UIHandAnimation::OnDisable() {
  if (mySequence.IsPlaying()) mySequence.Kill();
}
