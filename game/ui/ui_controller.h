// The HUD and main menu of the play scene.
//
// Placeholder: only the operations the game controller and the level builder
// call; the widgets come with the HUD's own part.
#pragma once

#include <glm/vec2.hpp>

#include "game/foundation/singleton.h"

class UIController : public Singleton<UIController> {
 public:
  static constexpr const char* kTypeName = "UIController";

  // Slides the menu buttons in and shows the level row (end of a level build).
  void ShowMainMenu();
  // Slides the menu away and shows the in-play panel (first touch).
  void HideMainMenu();
  // The coin counter and shop badge from the stored balance.
  void ShowCoin();
  // Stand-ins until the HUD lands.
  void ShowPopupText(glm::vec2 position);
  void ShowCoinPickup(glm::vec2 position);
  void ShowGuidePanel(bool show);
  // The progress slider's value: the elapsed share of the path (may pass 1.0
  // on the bonus stretch; the slider clamps it).
  void CompletePercent(float percent) { _completePercent = percent; }
  // The last value given to CompletePercent (until the slider holds it).
  float CompletePercentValue() const { return _completePercent; }

 private:
  float _completePercent = 0.0f;
};
