// The overlays above the HUD: the loading panel shown while a level is
// rebuilt, the level finish panel, and the gift box panel and settings dialog,
// made from templates on demand as children of the manager's object. Each
// made panel or dialog belongs to the manager's object until it destroys
// itself when closed.
#pragma once

#include "engine/resource/template_ref.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/singleton.h"
#include "game/ui/ui_finish.h"

class UIOverlayManager : public Singleton<UIOverlayManager> {
 public:
  static constexpr const char* kTypeName = "UIOverlayManager";

  // Set in the scene.
  engine::Ref<engine::RectTransform> loadingPanel;
  engine::Ref<UIFinish> finishPanel;
  engine::TemplateRef giftPanelPrefab;
  engine::TemplateRef settingDialogPrefab;

  // Finish and loading panels start hidden; the gift panels' frames are loaded.
  void Start() override;

  // The loading panel shown while a level is rebuilt (write-only).
  void LoadingPanel(bool active);
  // Forwards to the finish panel's Show.
  void ShowFinishPanel(bool isWin, int coinEarned, int multiplier);
  void HideFinishPanel();
  // Makes a new gift box panel on every call; it removes itself when closed.
  void ShowGiftPanel();
  // Makes a new settings dialog; it removes itself when closed.
  void ShowSettingDialog();
};
