#include "engine/ui/ui_image.h"

#include <algorithm>

namespace engine {

void UiImage::SetSprite(SpritePtr sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  UiChanges::Look();
}

void UiImage::SetFillAmount(float amount) {
  amount = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f;  // NaN counts as empty
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  UiChanges::Look();
}

void UiImage::SetFillMethod(FillMethod method) {
  if (method == fillMethod_) return;
  fillMethod_ = method;
  UiChanges::Look();
}

void UiImage::Describe(UiDrawItem& item, float /*pixelsPerUnit*/) {
  item.kind = UiDrawKind::Image;
  item.sprite = sprite_.get();
  item.fillMethod = fillMethod_;
  item.fillAmount = fillAmount_;
}

}  // namespace engine
