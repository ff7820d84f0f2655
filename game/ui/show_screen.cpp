/*
 * Holds the table of screens that can be opened by name over the main menu, with the lookup, the
 * list of names and the test for when the menu is ready. The shop rows go through the HUD, the
 * others through the manager or popup concerned. Rows that also press something inside the shop
 * use OpenShopThen, which leaves a helper object waiting until the shop has opened. MainMenuShown
 * has to be true before a row's open is called.
 */
#include "game/ui/show_screen.h"

#include <array>
#include <vector>

#include "engine/scene/scene_queries.h"
#include "game/level/game_controller.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/shop/ui_shop.h"
#include "game/services/dialog_manager.h"
#include "game/services/remove_ads.h"
#include "game/services/ultility.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_overlay_manager.h"

namespace halvick {
namespace {

// The main menu itself: nothing more opens over it.
void OpenMenu() {}

// The shop, as the menu's shop button opens it.
void OpenShop() {
  if (UIController* ui = engine::FindObjectOfType<UIController>()) ui->OpenShop();
}

// Acts on the shop once its opening ran, as the player's finger would, then goes.
class AfterShopOpens : public engine::Component {
 public:
  // Set by OpenShopThen right after AddComponent, before the first Update reads it.
  void (*act)(UIShop&) = nullptr;
  void Update() override {
    UIShop* shop = engine::FindObjectOfType<UIShop>();
    // Asks again each frame: the shop exists only once its scene is loaded, and its buttons are
    // worth pressing only after its opening has run.
    if (shop == nullptr || !shop->IsOpened()) return;
    if (act != nullptr) act(*shop);
    // Gone after one act, so the press is not repeated on the next frame.
    engine::Destroy(gameObject());
  }
};

void OpenShopThen(void (*act)(UIShop&)) {
  OpenShop();
  engine::GameObject::Create("(show) shop script")->AddComponent<AfterShopOpens>()->act = act;
}

void Click(engine::Button* button) {
  // Presses the widget instead of calling the shop's method, so the click takes the path wired to
  // the button.
  if (button != nullptr) button->Press();
}

void OpenShopCharacters() {
  OpenShopThen([](UIShop& shop) {
    engine::RectTransform* header = shop.tabGroup != nullptr ? shop.tabGroup->tabHeader.get() : nullptr;
    // Tabs count from 0, so child 1 of the header is the characters tab.
    engine::Transform* tab = header != nullptr ? header->transform()->GetChild(1) : nullptr;
    Click(tab != nullptr ? tab->GetComponent<engine::Button>() : nullptr);
  });
}

void OpenShopUnlock() {
  OpenShopThen([](UIShop& shop) { Click(shop.unlockButton.get()); });
}

void OpenSettings() {
  if (UIOverlayManager* overlays = UIOverlayManager::Instance()) overlays->ShowSettingDialog();
}

void OpenGift() {
  if (UIOverlayManager* overlays = UIOverlayManager::Instance()) overlays->ShowGiftPanel();
}

void OpenRate() {
  if (auto* dialogs = Tobrenn::RateApp::DialogManager::Instance()) dialogs->ShowStarPopup();
}
void OpenUpdate() { Ultility::ShowUpdatePopup(); }
void OpenExit() { GameController::ShowExitPopup(); }
void OpenRemoveAds() { RemoveAds::ShowPurchasePopup(); }

// Names have to differ, since FindShowScreen returns the first match; a later row of the same name
// could not be reached.
constexpr std::array kScreens = {
    ShowScreen{"menu", "the main menu as start-up leaves it", &OpenMenu},
    ShowScreen{"shop", "the shop, on its cube skins tab", &OpenShop},
    ShowScreen{"shop-chars", "the shop, on its characters tab", &OpenShopCharacters},
    ShowScreen{"shop-unlock", "the shop with its unlock button pressed", &OpenShopUnlock},
    ShowScreen{"settings", "the settings dialog", &OpenSettings},
    ShowScreen{"gift", "the gift box panel, as after a won level 6", &OpenGift},
    ShowScreen{"rate", "the star rating (unless this player rated already)", &OpenRate},
    ShowScreen{"update", "the update popup", &OpenUpdate},
    ShowScreen{"exit", "the exit question of the back key", &OpenExit},
    ShowScreen{"remove_ads", "the sample purchase of the remove-ads button", &OpenRemoveAds},
};

}  // namespace

// The table lives for the whole run, so this span and the pointers FindShowScreen returns stay
// valid.
std::span<const ShowScreen> ShowScreens() { return kScreens; }

const ShowScreen* FindShowScreen(std::string_view name) {
  for (const ShowScreen& s : kScreens) {
    // Compares the text, exactly and with case: "Shop" does not find "shop".
    if (name == s.name) return &s;
  }
  return nullptr;
}

std::string ShowScreenNames() {
  std::string names;
  for (const ShowScreen& s : kScreens) {
    if (!names.empty()) names += ", ";
    names += s.name;
  }
  return names;
}

bool MainMenuShown() {
  // Found without making: Instance() would create a stand-in manager.
  std::vector<GameController*> controllers;
  engine::FindObjectsOfType<GameController>(controllers);
  if (controllers.empty()) return false;
  const GameController& game = *controllers.front();
  // A controller can exist before its level does, so its presence alone does not mean the menu is
  // up.
  if (game.IsContentMissing() || game.LoadedLevelConfig() == nullptr) return false;
  if (game.state != GameState::None) return false;
  std::vector<UIController*> huds;
  engine::FindObjectsOfType<UIController>(huds);
  // OpenShop goes through the HUD and would do nothing without one.
  return !huds.empty();
}

}  // namespace halvick
