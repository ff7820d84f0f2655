// One cell of a shop item grid: the item's icon, a background that marks the
// selected item, and a button that can be clicked only while the item is
// unlocked. A locked cell keeps its template's picture (a padlock).
#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

class UIItem : public engine::Component {
 public:
  // Set in the template.
  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::UiImage> background;

  // The button is interactable exactly when the item is unlocked.
  void Unlock(bool unlocked);
  void Icon(engine::SpritePtr sprite);
  void Background(engine::SpritePtr sprite);
  // The button's click runs `action`, in place of the one set before.
  void SetClickListenner(std::function<void()> action);

 private:
  engine::Connection click_;
};
