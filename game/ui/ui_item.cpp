/*
 * Passes a shop cell's state on to its widgets and skips a widget that is not set.
 */
#include "game/ui/ui_item.h"

#include <utility>

void UIItem::Unlock(bool unlocked) {
  if (engine::Button* b = button.get()) b->SetInteractable(unlocked);
}

void UIItem::Icon(engine::SpritePtr sprite) {
  if (engine::UiImage* image = icon.get()) image->SetSprite(std::move(sprite));
}

void UIItem::Background(engine::SpritePtr sprite) {
  if (engine::UiImage* image = background.get()) image->SetSprite(std::move(sprite));
}

void UIItem::SetClickListenner(std::function<void()> action) {
  engine::Button* b = button.get();
  // Assigning to click_ drops the earlier connection; without a button an empty one takes its
  // place.
  click_ = b != nullptr ? b->onClick.Connect(std::move(action)) : engine::Connection();
}
