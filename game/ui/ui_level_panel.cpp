/*
 * Finds the page of six that holds the current level, then sets the bar, the numbers and the icons
 * from the level's place on it. Nothing is kept between calls, so a changed level appears only
 * after another Show.
 */
#include "game/ui/ui_level_panel.h"

#include <string>

#include "engine/core/color.h"
#include "engine/scene/game_object.h"
#include "game/level/game_controller.h"

namespace {

constexpr float kFontSize = 48.0f;
constexpr float kFontSizeThreeDigits = 42.0f;  // levels of 100 and more

}  // namespace

void UILevelPanel::Show() {
  gameObject()->SetActive(true);
  GameController* game = GameController::Instance();
  const int level = game != nullptr ? game->CurrentLevel() : 1;
  const int p = level % NUMBER_PER_PAGE;
  // A multiple of six ends its page instead of starting the next: level 12 gives p 0, first 7 and
  // q 6, while level 13 gives p 1, first 13 and q 1.
  const int first = p != 0 ? (level / NUMBER_PER_PAGE) * NUMBER_PER_PAGE + 1 : level - (NUMBER_PER_PAGE - 1);
  const int q = p != 0 ? p : NUMBER_PER_PAGE;  // the current level's place on the page, 1 to 6

  // Even steps: empty at the first place, full at the last.
  if (engine::UiImage* bar = slider.get()) {
    bar->SetFillAmount(static_cast<float>(q - 1) / static_cast<float>(NUMBER_PER_PAGE - 1));
  }

  for (size_t j = 0; j < levelTextArray.size(); ++j) {
    const int n = first + static_cast<int>(j);
    const int index = static_cast<int>(j);
    const bool reached = index <= q - 1;
    if (engine::Text* label = levelTextArray[j].get()) {
      label->SetText(std::to_string(n));
      label->SetFontSize(n >= 100 ? kFontSizeThreeDigits : kFontSize);
      label->SetColor(reached ? engine::Color::White() : engine::Color::Gray());
    }
    // The icon list may be shorter than the label list; labels beyond it still get their number.
    engine::UiImage* icon = j < levelIconArray.size() ? levelIconArray[j].get() : nullptr;
    if (icon == nullptr) continue;
    if (index == q - 1) {
      icon->SetSprite(currentSprite);
    } else if (index < q - 1) {
      icon->SetSprite(activeSprite);
    } else {
      icon->SetSprite(normalSprite);
    }
  }
}
