// The shop screen: two tabs of items (tab 0 cube skins, tab 1 characters, as
// PageType numbers them), each a paged grid, over a preview stage; an unlock
// button that draws a random locked item of the page being viewed for
// Config::ITEM_PRICE coins after a roulette of highlights, a free-coins
// button (a rewarded ad), and a close button that hands the selection to the
// play scene and unloads the "Shop" scene.
//
// Life (one opening = one load of the shop scene; nothing carries over):
//   Awake     wires the tab group, the grids' page events and the buttons
//   Start     opening: balance, preview stage, cube grid, button states; the
//             HUD's canvas is switched off, since the stage shows through
//             the shop's widgets and the HUD would show with it
//   roulette  UnlockAnimation, from the click to its finish; it belongs to the
//             tab on which it started (highlights, unlock and preview there)
//             even when the player switches tabs meanwhile, and the unlock
//             button stays off until it ends
//   Close     stops a running roulette (nothing paid, nothing unlocked),
//             hands over both selections, requests the unload
//   OnDisable switches the HUD's canvas back on and, after Close, refreshes
//             its counter and badge as the scene goes
//
// The item lists, the selection and the balance are the save-data loader's
// PlayerData, changed in memory; they reach the save file at its save points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ui/page_layout.h"
#include "game/ui/tab_group.h"

class UIShop : public engine::Component {
 public:
  static constexpr float kUnlockStepTime = 0.2f;  // between two highlights of the roulette

  // Set in the scene.
  engine::Ref<engine::Text> coinText;  // the balance
  engine::Ref<TabGroup> tabGroup;
  engine::Ref<PageLayout> cubePage;
  engine::Ref<PageLayout> characterPage;
  engine::Ref<engine::Button> unlockButton;
  engine::Ref<engine::Button> coinRewardButton;
  engine::Ref<engine::Text> rewardText;  // coins of the rewarded ad
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Text> priceText;  // Config::ITEM_PRICE on the unlock button

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  // Bound at Awake to the tab group, the grids' page events and the buttons.
  void OnTabChange();
  void OnCubePageChanged() { ChangeButtonState(); }
  void OnCharacterPageChanged() { ChangeButtonState(); }
  void UnlockButtonClick();
  void GetFreeCoin();
  void Close();
  // The grids' item callbacks: select an unlocked item.
  void OnCubeSelected(int32_t idx);
  void OnCharacterSelected(int32_t idx);

  // The unlock button is on exactly when the page being viewed holds a
  // locked item (the balance plays no part); off while a roulette runs.
  void ChangeButtonState();
  // The balance covers Config::ITEM_PRICE.
  bool CheckMoney() const;
  // True once the opening ran (a save-data loader was there).
  bool IsOpened() const { return _opened; }
  // True from the unlock click to the roulette's finish.
  bool IsUnlocking() const { return _unlocking; }

 private:
  engine::Routine UnlockAnimation(std::vector<int32_t> candidates, int32_t tab);
  void Open();
  void HideHud();
  void ShowBalance();
  void RefreshRewardButton();
  void WireButtons();
  // Locked item indexes of the page being viewed on `tab`, ascending.
  std::vector<int32_t> LockedOnPage(int32_t tab) const;
  PageLayout* Page(int32_t tab) const;
  int32_t CurrentTab() const;

  bool _opened = false;     // the opening ran with a save-data loader
  bool _unlocking = false;  // a roulette runs
  bool _closing = false;    // Close ran; the scene goes at the end of the frame
  int32_t _unlockTab = 0;   // the tab the running roulette started on
  int32_t _characterAtOpening = 0;
  engine::RoutineHandle _unlockRoutine;
  engine::Ref<engine::Canvas> _hiddenHud;  // the HUD's canvas while the shop covers it
  std::vector<engine::Connection> listens_;  // of the tabs, both pages and the buttons
};
