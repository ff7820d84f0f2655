// What the rate-the-app popups share: two answers, each the dialog manager's
// remembered action, then the popup goes. The popup keeps its buttons'
// connections, so a click never reaches a popup that is gone.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

class UIPopup : public engine::Component {
 public:
  void PositiveButtonClick();
  void NegativeButtonClick();

 protected:
  // Either button may be none.
  void ConnectAnswers(engine::Button* positive, engine::Button* negative);

 private:
  engine::Connection positiveClick_;
  engine::Connection negativeClick_;
};
