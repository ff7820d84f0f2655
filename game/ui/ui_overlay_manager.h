// The overlays above the HUD: the loading panel, the finish panel and the
// gift box panel.
//
// Placeholder: only the operations the game controller calls.
#pragma once

#include "engine/scene/object.h"
#include "game/foundation/singleton.h"
#include "game/ui/ui_finish.h"

class UIOverlayManager : public Singleton<UIOverlayManager> {
 public:
  static constexpr const char* kTypeName = "UIOverlayManager";

  engine::Ref<UIFinish> finishPanel;  // set in the scene

  // The loading panel shown while a level is rebuilt (write-only).
  void LoadingPanel(bool active);
  // Forwards to the finish panel's Show.
  void ShowFinishPanel(bool isWin, int coinEarned, int multiplier);
  void HideFinishPanel();
  // Makes a new gift box panel; it removes itself when closed.
  void ShowGiftPanel();
};
