// One box of the gift panel: its frame animation and its button.
#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "game/ui/sprite_animation.h"

class UIGiftItem : public engine::Component {
 public:
  // Set in the template.
  engine::Ref<SpriteAnimation> anim;  // of the box's image
  engine::Ref<engine::Button> button;

  // The box can be tapped again.
  void Clear();
  // Loops the closed box's frames.
  void Idle(const SpriteFrames& sprite, float frameRate);
  // Stops taps and plays the opening once; onComplete after its last frame.
  void Open(const SpriteFrames& sprite, float frameRate, std::function<void()> onComplete);
  // The button's click runs `action` while the returned connection lives; the
  // panel keeps it, so a new action in its place ends the old one.
  [[nodiscard]] engine::Connection SetClickAction(std::function<void()> action);
};
