/*
 * Switches one gift box between a looping closed state and a single opening, with its button
 * enabled or disabled to match.
 */
#include "game/ui/ui_gift_item.h"

#include <utility>

void UIGiftItem::Clear() {
  // Undoes the block set by Open, so a box can be used in the next filling.
  if (engine::Button* b = button.get()) b->SetInteractable(true);
}

void UIGiftItem::Idle(const SpriteFrames& sprite, float frameRate) {
  SpriteAnimation* a = anim.get();
  if (a == nullptr) return;
  // Set on every call, since Open leaves the flag false.
  a->isLoop = true;
  a->Play(sprite, frameRate, nullptr);
}

void UIGiftItem::Open(const SpriteFrames& sprite, float frameRate, std::function<void()> onComplete) {
  if (engine::Button* b = button.get()) b->SetInteractable(false);
  SpriteAnimation* a = anim.get();
  if (a == nullptr) {
    // Without frames the box opens at once.
    if (onComplete) onComplete();
    return;
  }
  a->isLoop = false;
  a->Play(sprite, frameRate, std::move(onComplete));
}

engine::Connection UIGiftItem::SetClickAction(std::function<void()> action) {
  engine::Button* b = button.get();
  if (b == nullptr) return {};
  return b->onClick.Connect(std::move(action));
}
