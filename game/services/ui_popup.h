// What the rate-the-app popups share: a title and a message, each a
// localization term, and two answers, each the dialog manager's remembered
// action, then the popup goes. The popup keeps its buttons' connections, so a
// click never reaches a popup that is gone.
#pragma once

#include <string_view>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class UIPopup : public engine::Component {
 public:
  // Set in the template.
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> message;

  void PositiveButtonClick();
  void NegativeButtonClick();

 protected:
  void SetTitleAndMessage(std::string_view titleKey, std::string_view messageKey);
  // Either button may be none.
  void ConnectAnswers(engine::Button* positive, engine::Button* negative);

 private:
  engine::Connection positiveClick_;
  engine::Connection negativeClick_;
};
