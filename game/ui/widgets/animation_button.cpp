#include "game/ui/widgets/animation_button.h"

#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"

void AnimationButton::OnPointerClick(const engine::PointerEvent& event) {
  if (!interactable()) return;
  // The target graphic's own object squashes; without one the button's.
  engine::Graphic* graphic = targetGraphic();
  engine::Transform* squashed = graphic != nullptr ? graphic->transform() : transform();
  const uint32_t slot = taps_++ % kPendingTaps;
  pending_[slot] = event;
  // Bound to the button: a squash whose button is gone ends without its callback.
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Scale(squashed, kSquashScale, kSquashTime))
      .Append(engine::Tweens::Scale(squashed, 1.0f, kSquashTime))
      .SetTarget(this)
      .OnComplete([this, slot] { Button::OnPointerClick(pending_[slot]); });
}
