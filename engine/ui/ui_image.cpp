/*
 * The setters hand changes to UiChanges, and Describe copies the image's state into a draw item;
 * the item gets a bare sprite pointer, so the sprite must outlive it.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>

namespace engine {

void UiImage::SetSprite(SpritePtr sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  UiChanges::Look();
}

void UiImage::SetFillAmount(float amount) {
  amount = ClampFraction(amount);
  UiChanges::SetLook(fillAmount_, amount);
}

void UiImage::SetFillMethod(FillMethod method) { UiChanges::SetLook(fillMethod_, method); }

void UiImage::Describe(UiDrawItem& item, float /*pixelsPerUnit*/) {
  item.kind = UiDrawKind::Image;
  item.sprite = sprite_.get();
  item.fillMethod = fillMethod_;
  item.fillAmount = fillAmount_;
}

}  // namespace engine
