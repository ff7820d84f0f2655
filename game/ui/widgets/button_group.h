// A row of buttons of which exactly one is highlighted: the selected one shows
// activeSprite, the others normalSprite. A click on button i (each button of
// targetGraphic with an engine::Button is wired when the group wakes) gives the
// old selection the normal picture, selects i, gives it the active picture and
// raises onValueChange, also when i was selected already.
//
// `value` may be set directly (the settings dialog puts the stored level
// there before the first frame); the group's start step then highlights it,
// clamped into the row. A value outside the row counts as that clamped button
// for the next click too, so exactly one button stays highlighted.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_image.h"

class ButtonGroup : public engine::Component {
 public:
  // Set in the template.
  engine::SpritePtr activeSprite;
  engine::SpritePtr normalSprite;
  std::vector<engine::Ref<engine::UiImage>> targetGraphic;  // the buttons' images, by index
  engine::Event<ButtonGroup> onValueChange;                          // after a click selected a button
  int32_t value = 0;                                         // the selected button

  // Wires the buttons' clicks to ButtonGroupClick with their index.
  void Awake() override;
  // Normal pictures everywhere, the active one on the selection (clamped).
  void Start() override;

  // Selects button `index` and raises onValueChange; an index outside the row
  // is ignored.
  void ButtonGroupClick(int index);

 private:
  void SetPicture(int index, const engine::SpritePtr& sprite);
  int Clamped(int index) const;

  std::vector<engine::Connection> clicks_;
};
