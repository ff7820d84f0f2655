// The HUD and main menu of the play scene: the coin counter, the in-play
// level number and progress bar, the main-menu buttons that slide in and out,
// the level row, the guide panel, floating texts over picked-up cubes and
// coins that fly to the counter. Opens the shop by loading its scene on top.
//
//   main menu  ShowMainMenu (end of a level build): buttons in, level row and
//              settings button shown, in-play panel hidden
//   playing    HideMainMenu (first touch): buttons out, level row and settings
//              button hidden, in-play panel with level number and bar shown
//
// Floating texts and flying coins belong to the popup canvas and are destroyed
// when their tween completes. The menu's shop and settings buttons are wired
// to OpenShop and UIOverlayManager::ShowSettingDialog at start-up.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/foundation/singleton.h"
#include "game/ui/ui_level_panel.h"

class UIController : public Singleton<UIController> {
 public:
  static constexpr const char* kTypeName = "UIController";

  // Set in the scene.
  engine::Ref<engine::Transform> popupCanvas;          // parent of floating texts and flying coins
  engine::Ref<engine::RectTransform> coinTargetPoint;  // where flying coins end
  engine::Ref<UILevelPanel> levelPanel;
  engine::Ref<engine::RectTransform> distancePanel;  // the in-play panel
  engine::Ref<engine::Text> currentLevelText;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Slider> completePercent;  // 0 to 1
  engine::Ref<engine::RectTransform> guidePanel;
  engine::Ref<engine::RectTransform> settingButton;
  engine::Ref<engine::RectTransform> shopBtn;
  engine::Ref<engine::RectTransform> notificationGroup;  // the shop badge
  engine::Ref<engine::RectTransform> removeAdsButton;    // slides with the shop button
  float coinCollectedCache = 0.0f;  // the counter during play

  // Anchored position of the coin target point; zero without one.
  glm::vec2 CoinTargetPosition() const;
  engine::Transform* PopupCanvas() const { return popupCanvas.get(); }

  void Start() override;

  void ShowMainMenu();
  void HideMainMenu();
  // A floating text at a position of the popup canvas.
  void ShowPopupText(glm::vec2 position);
  // A coin flying from a position of the popup canvas to the target point;
  // the counter steps by one at once.
  void ShowCoinPickup(glm::vec2 position);
  // The counter and the shop badge from the stored balance.
  void ShowCoin();
  void CompletePercent(float percent);
  // The last value given to CompletePercent, unclamped (the slider clamps it).
  float CompletePercentValue() const { return _completePercent; }
  void ShowGuidePanel(bool active);
  // Loads the shop scene over the play scene.
  void OpenShop();

  // The counter's text of a float: general format of a single-precision
  // number (whole numbers of up to seven digits as plain digits).
  static std::string FormatCounter(float value);

 private:
  float _completePercent = 0.0f;
  // Loads `scene` additively and lets it activate once loading reaches 0.9;
  // lives as long as the HUD.
  engine::Routine LoadShopScene(std::string scene);
  void WireMenuButtons();

  engine::Connection shopClick_;
};
