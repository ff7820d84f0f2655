// The HUD and its overlays built from code, with every field of UIController,
// UILevelPanel and UIOverlayManager set, for tests of the HUD and of the parts
// that drive it. The objects belong to the active scene like any others.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/image/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_objects.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_finish.h"
#include "game/ui/ui_level_panel.h"
#include "game/ui/ui_overlay_manager.h"

namespace halvick::test {

// A named sprite without a texture (draws as a plain rectangle).
inline engine::SpritePtr NamedSprite(std::string name) {
  // Every call makes a separate sprite, so two calls with the same name give different pointers.
  // Compare against the pointers kept in Hud, not against a fresh sprite of the same name.
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = std::move(name);
  return sprite;
}

// Counts the finish panel's showings by outcome (its win group shown or not).
class FinishPanelWatch : public engine::Component {
 public:
  UIFinish* panel = nullptr;
  int wins = 0;
  int losses = 0;
  // Runs whenever the finish panel becomes active, so one showing adds one to one of the counters.
  // The outcome is read from the win group's own active flag at that moment: the groups have to be
  // switched before the panel is activated, and a later change is not counted.
  void OnEnable() override {
    if (panel != nullptr && panel->winGroup != nullptr) ++(panel->winGroup->gameObject()->activeSelf() ? wins : losses);
  }
};

// Plain pointers to objects that the scene owns: copying a Hud copies no objects, and the pointers
// are good only while that scene's objects live. The three sprites are the exception, held by
// shared pointer.
struct Hud {
  engine::Canvas* canvas = nullptr;
  UIController* controller = nullptr;
  UILevelPanel* levelPanel = nullptr;
  UIOverlayManager* overlays = nullptr;
  UIFinish* finishPanel = nullptr;
  engine::Text* finishCoinText = nullptr;  // the finish panel's coins earned
  FinishPanelWatch* finishWatch = nullptr;
  engine::RectTransform* popupCanvas = nullptr;
  engine::RectTransform* coinTargetPoint = nullptr;
  engine::RectTransform* distancePanel = nullptr;
  engine::RectTransform* guidePanel = nullptr;
  engine::RectTransform* settingButton = nullptr;
  engine::RectTransform* shopBtn = nullptr;
  engine::RectTransform* removeAdsButton = nullptr;
  engine::RectTransform* notificationGroup = nullptr;
  engine::RectTransform* loadingPanel = nullptr;
  engine::Text* coinText = nullptr;
  engine::Text* currentLevelText = nullptr;
  engine::Slider* completePercent = nullptr;
  engine::UiImage* levelBar = nullptr;
  // Filled in step with levelIcons: levelTexts[i] is the label under levelIcons[i], and both end
  // with UILevelPanel::NUMBER_PER_PAGE entries.
  std::vector<engine::Text*> levelTexts;
  std::vector<engine::UiImage*> levelIcons;
  // BuildHud hands these same pointers to the level panel, so a test can tell an icon's state by
  // comparing its sprite with them.
  engine::SpritePtr normalSprite = NamedSprite("Sprite/LevelIconNormal");
  engine::SpritePtr activeSprite = NamedSprite("Sprite/LevelIconActive");
  engine::SpritePtr currentSprite = NamedSprite("Sprite/LevelIconCurrent");
};

// Builds the HUD; its components start with the next frame.
inline Hud BuildHud() {
  Hud hud;
  hud.canvas = engine::CreateCanvas("HUD");
  auto* root = hud.canvas->GetComponent<engine::RectTransform>();
  auto widget = [](const char* name, engine::RectTransform* parent) { return engine::CreateUiObject(name, parent); };

  hud.coinText = widget("Coin Text", root)->gameObject()->AddComponent<engine::Text>();
  // The level text and the progress slider are children of this panel, so hiding it takes them off
  // the screen too.
  hud.distancePanel = widget("Distance Panel", root);
  hud.currentLevelText = widget("Current Level", hud.distancePanel)->gameObject()->AddComponent<engine::Text>();
  hud.completePercent = widget("Progress", hud.distancePanel)->gameObject()->AddComponent<engine::Slider>();
  hud.guidePanel = widget("Guide Panel", root);
  hud.settingButton = widget("Setting Button", root);
  hud.settingButton->gameObject()->AddComponent<engine::UiImage>();
  hud.settingButton->gameObject()->AddComponent<engine::Button>();
  hud.shopBtn = widget("Shop Button", root);
  hud.shopBtn->gameObject()->AddComponent<engine::UiImage>();
  hud.shopBtn->gameObject()->AddComponent<engine::Button>();
  hud.notificationGroup = widget("Notification", hud.shopBtn);
  // A bare rectangle, unlike the setting and shop buttons above: it has no Button component to
  // press.
  hud.removeAdsButton = widget("Remove Ads Button", root);

  engine::RectTransform* row = widget("Level Panel", root);
  hud.levelPanel = row->gameObject()->AddComponent<UILevelPanel>();
  hud.levelBar = widget("Bar", row)->gameObject()->AddComponent<engine::UiImage>();
  // The count comes from the panel's own page size, so the arrays filled below match it if that
  // constant changes.
  for (int i = 0; i < UILevelPanel::NUMBER_PER_PAGE; ++i) {
    engine::RectTransform* icon = widget("Level Icon", row);
    hud.levelIcons.push_back(icon->gameObject()->AddComponent<engine::UiImage>());
    hud.levelTexts.push_back(widget("Level Text", icon)->gameObject()->AddComponent<engine::Text>());
  }
  // Setting fields after AddComponent is early enough, because the components do not start before
  // the next frame. Stepping the engine in the middle of this function would start them half
  // wired.
  hud.levelPanel->slider = hud.levelBar;
  hud.levelPanel->normalSprite = hud.normalSprite;
  hud.levelPanel->activeSprite = hud.activeSprite;
  hud.levelPanel->currentSprite = hud.currentSprite;
  for (engine::Text* t : hud.levelTexts) hud.levelPanel->levelTextArray.emplace_back(t);
  for (engine::UiImage* i : hud.levelIcons) hud.levelPanel->levelIconArray.emplace_back(i);

  hud.popupCanvas = widget("Popup Canvas", root);
  // Anchors at opposite corners with no size delta stretch the popup canvas over its whole parent,
  // whatever size that has.
  hud.popupCanvas->SetAnchors({0, 0}, {1, 1});
  hud.popupCanvas->SetSizeDelta({0, 0});
  hud.coinTargetPoint = widget("Coin Target", hud.popupCanvas);
  // With both anchors in one corner the target sits at a fixed offset, 120 by 1800, from that
  // corner and does not shift with the size of the popup canvas.
  hud.coinTargetPoint->SetAnchors({0, 0}, {0, 0});
  hud.coinTargetPoint->SetAnchoredPosition({120.0f, 1800.0f});

  hud.controller = hud.canvas->gameObject()->AddComponent<UIController>();
  UIController& c = *hud.controller;
  c.popupCanvas = hud.popupCanvas->transform();
  c.coinTargetPoint = hud.coinTargetPoint;
  c.levelPanel = hud.levelPanel;
  c.distancePanel = hud.distancePanel;
  c.currentLevelText = hud.currentLevelText;
  c.coinText = hud.coinText;
  c.completePercent = hud.completePercent;
  c.guidePanel = hud.guidePanel;
  c.settingButton = hud.settingButton;
  c.shopBtn = hud.shopBtn;
  c.notificationGroup = hud.notificationGroup;
  c.removeAdsButton = hud.removeAdsButton;

  engine::RectTransform* overlays = widget("Overlays", root);
  hud.loadingPanel = widget("Loading Panel", overlays);
  engine::RectTransform* finish = widget("Finish Panel", overlays);
  hud.finishCoinText = widget("Coin Text", finish)->gameObject()->AddComponent<engine::Text>();
  hud.finishPanel = finish->gameObject()->AddComponent<UIFinish>();
  hud.finishPanel->coinText = hud.finishCoinText;
  // Neither group is hidden here. Until the code that shows the panel picks one, the win group
  // reads as active and a showing would count as a win.
  hud.finishPanel->winGroup = widget("Win", finish);
  hud.finishPanel->failGroup = widget("Fail", finish);
  finish->gameObject()->SetActive(false);  // hidden, as the overlay manager leaves it at start-up
  // Attached once the panel is already hidden, so building the HUD counts nothing and the panel
  // pointer is set before the first showing enables the watch.
  hud.finishWatch = finish->gameObject()->AddComponent<FinishPanelWatch>();
  hud.finishWatch->panel = hud.finishPanel;
  hud.overlays = overlays->gameObject()->AddComponent<UIOverlayManager>();
  hud.overlays->loadingPanel = hud.loadingPanel;
  hud.overlays->finishPanel = hud.finishPanel;
  return hud;
}

}  // namespace halvick::test
