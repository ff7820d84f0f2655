// The star-rating dialog: five stars, a submit button that stays disabled
// until a star is chosen, and a close button.
//
//   Awake          submit disabled; each star's button chooses its rating (at
//                  the instantiation, a loading point, so that the dialog's
//                  frames allocate nothing)
//   a star         rating = its number; stars up to it lit, the rest unlit;
//                  submit enabled
//   submit         DialogManager::RequestAppReview(rating), then the dialog goes
//   close          DialogManager::IrgoneRateApp(), then the dialog goes
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/image/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

namespace Tobrenn::RateApp {

class UIStarRateDialog : public engine::Component {
 public:
  // Set in the template.
  engine::SpritePtr activeSprite;                // a lit star
  engine::SpritePtr normalSprite;                // an unlit star
  std::vector<engine::Ref<engine::UiImage>> starArray;  // one to five stars, each carrying a button
  engine::Ref<engine::Button> submitButton;
  engine::Ref<engine::Button> closeButton;

  void Awake() override;
  void Close();
  // The chosen rating; 0 before any choice.
  int StarNumber() const { return _mStarNumber; }

 private:
  void StarClicked(int index);
  void Submit();

  int _mStarNumber = 0;
  std::vector<engine::Connection> clicks_;  // of the stars and both buttons
};

}  // namespace Tobrenn::RateApp
