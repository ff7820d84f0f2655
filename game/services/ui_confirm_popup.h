// The confirmation popup: a title, a message and yes and no buttons, each a
// localization term. Its buttons call the dialog manager's remembered
// actions, then close the popup.
#pragma once

#include <string_view>

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/ui_popup.h"

class UIConfirmPopup : public UIPopup {
 public:
  // Set in the template: the labels, then the buttons that carry them.
  engine::Ref<engine::Text> yesButton;
  engine::Ref<engine::Text> noButton;
  engine::Ref<engine::Button> yesClick;
  engine::Ref<engine::Button> noClick;

  void Awake() override;
  void SetText(std::string_view titleKey, std::string_view messageKey, std::string_view yesBtnKey,
               std::string_view noBtnKey);
};
