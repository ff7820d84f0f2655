// The main menu's row of six level icons: the page of six consecutive levels
// that holds the current one, the levels passed on it, and a bar along the
// icons that grows with the current level's place on the page.
//
// Owned by its object under the HUD; UIController shows it with the main menu.
#pragma once

#include <vector>

#include "engine/image/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

class UILevelPanel : public engine::Component {
 public:
  static constexpr int NUMBER_PER_PAGE = 6;

  // Set in the scene.
  engine::Ref<engine::UiImage> slider;  // its fill amount is the bar
  engine::SpritePtr normalSprite;       // a level not reached yet
  engine::SpritePtr activeSprite;       // a level passed on this page
  engine::SpritePtr currentSprite;      // the current level
  std::vector<engine::Ref<engine::Text>> levelTextArray;    // left to right
  std::vector<engine::Ref<engine::UiImage>> levelIconArray;  // same order and length

  // Shows the row for GameController's current level.
  void Show();
};
