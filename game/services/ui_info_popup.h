// The information popup: a title, a message and one button, each a
// localization term. Its button (and its close button) call the dialog
// manager's remembered action, then close the popup.
#pragma once

#include <string_view>

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/ui_popup.h"

namespace Tobrenn::RateApp {

class UIInfoPopup : public UIPopup {
 public:
  // Set in the template.
  engine::Ref<engine::Text> buttonText;
  engine::Ref<engine::Button> positiveButton;
  engine::Ref<engine::Button> closeButton;  // the negative action; none in some layouts

  void Awake() override;
  void SetText(std::string_view titleKey, std::string_view messageKey, std::string_view positiveButtonKey);
};

}  // namespace Tobrenn::RateApp
