/*
 * Keeps the pictures of a button row in step with the selected index.
 */
#include "game/ui/widgets/button_group.h"

#include <algorithm>

#include "engine/ui/button.h"

void ButtonGroup::Awake() {
  for (size_t i = 0; i < targetGraphic.size(); ++i) {
    engine::UiImage* image = targetGraphic[i].get();
    engine::Button* button = image != nullptr ? image->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) continue;
    // The index is captured by value and is the image's place in the list, so an entry without a
    // button leaves a gap and does not shift the later ones.
    clicks_.push_back(button->onClick.Connect([this, index = static_cast<int>(i)] { ButtonGroupClick(index); }));
  }
}

void ButtonGroup::Start() {
  // Clamped needs a non-empty row: with no buttons its upper bound would be -1, below the lower
  // bound 0, which std::clamp does not allow.
  if (targetGraphic.empty()) return;
  for (size_t i = 0; i < targetGraphic.size(); ++i) SetPicture(static_cast<int>(i), normalSprite);
  SetPicture(Clamped(value), activeSprite);
}

void ButtonGroup::ButtonGroupClick(int index) {
  if (index < 0 || static_cast<size_t>(index) >= targetGraphic.size()) return;
  // Runs before value changes, while it still names the old selection.
  SetPicture(Clamped(value), normalSprite);
  value = index;
  SetPicture(index, activeSprite);
  onValueChange.Invoke();
}

void ButtonGroup::SetPicture(int index, const engine::SpritePtr& sprite) {
  if (index < 0 || static_cast<size_t>(index) >= targetGraphic.size()) return;
  if (engine::UiImage* image = targetGraphic[static_cast<size_t>(index)].get()) image->SetSprite(sprite);
}

int ButtonGroup::Clamped(int index) const {
  return std::clamp(index, 0, static_cast<int>(targetGraphic.size()) - 1);
}
