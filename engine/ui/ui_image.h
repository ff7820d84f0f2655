// An image widget: a sprite (or a plain rectangle) in a colour, optionally
// filled only in part (progress bars, radial timers).
//
// Named UiImage since engine::Image is the CPU-side picture a sprite cuts from.
#pragma once

#include "engine/image/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class UiImage : public Graphic {
 public:
  UiImage() : Graphic(true) {}

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite);
  // 0..1 (clamped): how much of the image shows, along the fill method.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);

  void Describe(UiDrawItem& item, float pixelsPerUnit) override;

 private:
  SpritePtr sprite_;
  float fillAmount_ = 1.0f;
  FillMethod fillMethod_ = FillMethod::Horizontal;
};

}  // namespace engine
