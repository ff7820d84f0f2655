/*
 * Runs the shop screen: it applies chosen skins to the previews and the player data, sells random
 * unlocks and gives coins for videos. Awake connects the widgets, Start hides the HUD and fills
 * the screen, and Close passes the selections to the game controller before it unloads the scene.
 * Managers and player data are looked up when needed, and their absence is tolerated. Three flags
 * gate the handlers: _opened says that player data was found, _unlocking that the roulette is
 * running, and _closing that the shop is on its way out.
 */
#include "game/shop/ui_shop.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/resource/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_queries.h"
#include "engine/scene/weak_call.h"
#include "game/data/database_loader.h"
#include "game/foundation/config.h"
#include "game/foundation/safe_int.h"
#include "game/foundation/scene_name.h"
#include "game/level/game_controller.h"
#include "game/services/ads_manager.h"
#include "game/services/popup_click.h"
#include "game/shop/character_spawner.h"
#include "game/ui/ui_controller.h"

namespace {

using Tobrenn::Halvick::Config;
using Tobrenn::Halvick::PlayerData;

constexpr int32_t kCubeTab = 0;       // PageType::Cube
constexpr int32_t kCharacterTab = 1;  // PageType::Character

// Managers are found, never made: a shop opened without them shows less, and
// a stand-in made here would have none of the real one's state.
PlayerData* Data() {
  DatabaseLoader* loader = engine::FindObjectOfType<DatabaseLoader>();
  return loader != nullptr ? &loader->PlayerData() : nullptr;
}

std::vector<ItemInfo>* Items(int32_t tab) {
  PlayerData* data = Data();
  if (data == nullptr) return nullptr;
  if (tab == kCubeTab) return &data->CubeItems();
  if (tab == kCharacterTab) return &data->CharacterItems();
  return nullptr;
}

// Null covers missing player data, an unknown tab and an index outside the list, so callers can
// pass a stored index without checking it first.
ItemInfo* ItemAt(int32_t tab, int32_t idx) {
  std::vector<ItemInfo>* items = Items(tab);
  if (items == nullptr || idx < 0 || static_cast<size_t>(idx) >= items->size()) return nullptr;
  return &(*items)[static_cast<size_t>(idx)];
}

// Materials are shared resources; a renderer given one copies it before a change.
std::shared_ptr<engine::Material> MaterialOf(const ItemInfo& item) {
  // An item without a material path gives null instead of a load with an empty path.
  if (item.Material().empty()) return nullptr;
  return std::const_pointer_cast<engine::Material>(engine::Resources::Load<engine::Material>(item.Material()));
}

engine::SpritePtr SpriteOf(const ItemInfo& item) { return engine::Resources::Load<engine::Sprite>(item.Sprite()); }

// A number on a label: the parameter of its term, or its whole text.
void ShowNumber(const engine::Ref<engine::Text>& label, int32_t value) {
  engine::Text* text = label.get();
  if (text == nullptr) return;
  if (text->HasTerm()) {
    text->SetParam("PARAM", std::to_string(value));
  } else {
    text->SetText(std::to_string(value));
  }
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->SetInteractable(on);
}

}  // namespace

// [SECTION] Opening

void UIShop::Awake() { WireButtons(); }

void UIShop::Start() {
  HideHud();
  Open();
}

void UIShop::HideHud() {
  UIController* ui = engine::FindObjectOfType<UIController>();
  engine::Canvas* hud = ui != nullptr ? ui->GetComponentInParent<engine::Canvas>() : nullptr;
  // A HUD that is already off is not remembered, so OnDisable turns on only what this shop turned
  // off.
  if (hud == nullptr || !hud->enabled()) return;
  hud->SetEnabled(false);
  _hiddenHud = hud;
}

void UIShop::WireButtons() {
  if (TabGroup* tabs = tabGroup.get()) listens_.push_back(tabs->onTabChange.Connect([this] { OnTabChange(); }));
  for (PageLayout* page : {cubePage.get(), characterPage.get()}) {
    if (page == nullptr) continue;
    // The grid takes the view of its own object when it wakes, maybe after this.
    engine::PagedScrollView* view =
        page->scrollSnap != nullptr ? page->scrollSnap.get() : page->GetComponent<engine::PagedScrollView>();
    if (view == nullptr) continue;
    const bool cubes = page == cubePage.get();
    listens_.push_back(view->onPageChanged.Connect([this, cubes](int) {
      cubes ? OnCubePageChanged() : OnCharacterPageChanged();
    }));
  }
  listens_.push_back(ConnectClick<&UIShop::UnlockButtonClick>(unlockButton.get(), this));
  listens_.push_back(ConnectClick<&UIShop::GetFreeCoin>(coinRewardButton.get(), this));
  listens_.push_back(ConnectClick<&UIShop::Close>(closeButton.get(), this));
}

void UIShop::Open() {
  PlayerData* data = Data();
  // Without player data there is nothing to sell or credit. _opened stays false, so unlocking and
  // free coins return early, while the close button still works.
  if (data == nullptr) {
    SetInteractable(unlockButton, false);
    SetInteractable(coinRewardButton, false);
    return;
  }
  _opened = true;
  // Kept so that Close can tell whether the character changed during this visit.
  _characterAtOpening = data->CurrentCharacter();
  ShowBalance();
  ShowNumber(priceText, Config::ITEM_PRICE);
  CharacterSpawner* spawner = CharacterSpawner::Instance();
  if (spawner != nullptr) {
    if (const ItemInfo* cube = ItemAt(kCubeTab, data->CurrentCube())) {
      // The cube has to be made before its material is set, because ChangeCube works on the
      // current preview.
      spawner->SpawnCube(cube->Prefab());
      spawner->ChangeCube(MaterialOf(*cube));
    }
    if (const ItemInfo* character = ItemAt(kCharacterTab, data->CurrentCharacter())) {
      spawner->SpawnChacracter(character->Prefab());
    }
    spawner->OnTabChange(CurrentTab());
  }
  // Only the cube grid is filled here; the character grid waits until its tab is first opened, in
  // OnTabChange.
  if (PageLayout* page = cubePage.get()) {
    page->GenerateUI(data->CubeItems(), data->CurrentCube(), engine::WeakCall(this, &UIShop::OnCubeSelected));
  }
  ChangeButtonState();
  RefreshRewardButton();
  if (AdsManager* ads = engine::FindObjectOfType<AdsManager>()) ShowNumber(rewardText, ads->GetCoinRewardAmount());
}

void UIShop::ShowBalance() {
  if (PlayerData* data = Data()) ShowNumber(coinText, data->Coin());
}

void UIShop::RefreshRewardButton() {
  AdsManager* ads = engine::FindObjectOfType<AdsManager>();
  SetInteractable(coinRewardButton, ads != nullptr && ads->CoinRewardReady());
}

// [SECTION] Tabs, pages and selection

int32_t UIShop::CurrentTab() const {
  const TabGroup* tabs = tabGroup.get();
  return tabs != nullptr ? tabs->CurrentTab() : kCubeTab;
}

PageLayout* UIShop::Page(int32_t tab) const {
  if (tab == kCubeTab) return cubePage.get();
  if (tab == kCharacterTab) return characterPage.get();
  return nullptr;
}

std::vector<int32_t> UIShop::LockedOnPage(int32_t tab) const {
  std::vector<int32_t> locked;
  const PageLayout* page = Page(tab);
  const std::vector<ItemInfo>* items = Items(tab);
  if (page == nullptr || items == nullptr) return locked;
  // Keeps the page size at 1 or more, so the range below is not empty merely because of a zero
  // size.
  const int32_t perPage = std::max(page->ItemPerPage(), 1);
  const int32_t count = static_cast<int32_t>(items->size());
  const int32_t first = page->CurrentPage() * perPage;
  // The last page may be short: with 9 per page and 12 items, page 1 starts at 9 and ends at
  // min(18, 12) = 12, so items 9 to 11 are looked at.
  const int32_t end = std::min(first + perPage, count);
  for (int32_t i = std::max(first, 0); i < end; ++i) {
    if (!(*items)[static_cast<size_t>(i)].Unlocked()) locked.push_back(i);
  }
  return locked;
}

// Turns the button off first and on again only if the visible page has a locked item. Coins play
// no part here; UnlockButtonClick checks them.
void UIShop::ChangeButtonState() {
  SetInteractable(unlockButton, false);
  if (_unlocking || _closing) return;  // one roulette at a time
  if (!LockedOnPage(CurrentTab()).empty()) SetInteractable(unlockButton, true);
}

void UIShop::OnTabChange() {
  const int32_t tab = CurrentTab();
  if (CharacterSpawner* spawner = CharacterSpawner::Instance()) spawner->OnTabChange(tab);
  PlayerData* data = Data();
  if (tab == kCharacterTab && data != nullptr) {
    // The grid is generated once; later visits to the tab find it made and keep it.
    if (PageLayout* page = characterPage.get(); page != nullptr && !page->IsGenerated()) {
      page->GenerateUI(data->CharacterItems(), data->CurrentCharacter(),
                       engine::WeakCall(this, &UIShop::OnCharacterSelected));
    }
  } else if (tab == kCubeTab && data != nullptr) {
    if (PageLayout* page = cubePage.get(); page != nullptr && !page->IsGenerated()) {
      page->GenerateUI(data->CubeItems(), data->CurrentCube(), engine::WeakCall(this, &UIShop::OnCubeSelected));
    }
  }
  ChangeButtonState();
}

// Applies a tapped cube skin to the preview, the grid's highlight and the player data. Locked
// items and the current one change nothing.
void UIShop::OnCubeSelected(int32_t idx) {
  PlayerData* data = Data();
  const ItemInfo* item = ItemAt(kCubeTab, idx);
  // The roulette owns its grid's highlight until it ends.
  if (data == nullptr || item == nullptr || !item->Unlocked() || _closing || (_unlocking && _unlockTab == kCubeTab)) {
    return;
  }
  if (idx == data->CurrentCube()) return;
  if (CharacterSpawner* spawner = CharacterSpawner::Instance()) spawner->ChangeCube(MaterialOf(*item));
  if (PageLayout* page = cubePage.get()) {
    // The old highlight is found through the stored index, so this must come before
    // SetCurrentCube.
    page->UnSelectItem(data->CurrentCube());
    page->SelectItem(idx);
  }
  data->SetCurrentCube(idx);
}

void UIShop::OnCharacterSelected(int32_t idx) {
  PlayerData* data = Data();
  const ItemInfo* item = ItemAt(kCharacterTab, idx);
  if (data == nullptr || item == nullptr || !item->Unlocked() || _closing ||
      (_unlocking && _unlockTab == kCharacterTab)) {
    return;
  }
  if (idx == data->CurrentCharacter()) return;
  // Unlike a cube skin, a character is a template of its own, so the preview is made anew.
  if (CharacterSpawner* spawner = CharacterSpawner::Instance()) spawner->SpawnChacracter(item->Prefab());
  if (PageLayout* page = characterPage.get()) {
    page->UnSelectItem(data->CurrentCharacter());
    page->SelectItem(idx);
  }
  data->SetCurrentCharacter(idx);
}

// [SECTION] Unlocking

bool UIShop::CheckMoney() const {
  const PlayerData* data = Data();
  return data != nullptr && data->Coin() >= Config::ITEM_PRICE;
}

void UIShop::UnlockButtonClick() {
  if (!_opened || _closing || _unlocking) return;
  const int32_t tab = CurrentTab();
  if (tab != kCubeTab && tab != kCharacterTab) return;
  // Too few coins end the click here with nothing changed. Passing also proves that the player
  // data exists, which the use of data below relies on.
  if (!CheckMoney()) return;
  std::vector<int32_t> candidates = LockedOnPage(tab);
  if (candidates.empty()) return;
  const PlayerData* data = Data();
  // Clears the highlight of the current skin, so that the roulette's moving one is the only one in
  // the grid.
  if (PageLayout* page = Page(tab)) page->UnSelectItem(tab == kCubeTab ? data->CurrentCube() : data->CurrentCharacter());
  // Both are set before the routine starts, so a selection or a second click cannot interfere from
  // its first step on.
  _unlocking = true;
  _unlockTab = tab;
  _unlockRoutine = StartCoroutine(UnlockAnimation(std::move(candidates), tab));
}

// Moves a highlight over the candidates and unlocks the one it stops on. The list is taken by
// value because the coroutine's frame must keep it across the waits.
engine::Routine UIShop::UnlockAnimation(std::vector<int32_t> candidates, int32_t tab) {
  const int n = static_cast<int>(candidates.size());
  // Few candidates get more passes, so the run is not over too quickly. With 3 candidates and the
  // chosen one at position 1, the highlight stops after 4 * 3 + 1 = 13 waits; with 10 and position
  // 0, after 2 * 10 = 20.
  const int sweeps = n <= 3 ? 4 : 2;
  int sweep = 0;
  int previous = -1;
  int position = 0;
  // The result is drawn before the first step; the animation only leads up to it.
  const int32_t chosen = candidates[static_cast<size_t>(engine::Random::Range(0, n))];
  SetInteractable(unlockButton, false);
  for (;;) {
    if (PageLayout* page = Page(tab)) {
      // Unselecting comes first because a single candidate is both previous and next: the other
      // order would leave it without its highlight.
      if (previous >= 0) page->UnSelectItem(candidates[static_cast<size_t>(previous)]);
      page->SelectItem(candidates[static_cast<size_t>(position)]);
    }
    // Leaves before the next move, so the highlight stays on the chosen item.
    if (candidates[static_cast<size_t>(position)] == chosen && sweep >= sweeps) break;
    previous = position;
    if (++position >= n) {
      position = 0;
      ++sweep;
    }
    co_await engine::WaitForSeconds{kUnlockStepTime};
  }

  // The finish belongs to the tab the roulette started on.
  PlayerData* data = Data();
  // Looked up after the waits instead of being held across them, since a pointer into the list
  // might not stay valid for that long.
  ItemInfo* item = ItemAt(tab, chosen);
  if (data != nullptr && item != nullptr) {
    CharacterSpawner* spawner = CharacterSpawner::Instance();
    if (PageLayout* page = Page(tab)) page->UnlockItem(chosen, SpriteOf(*item));
    if (tab == kCharacterTab) {
      if (spawner != nullptr) spawner->SpawnChacracter(item->Prefab());
      data->SetCurrentCharacter(chosen);
    } else {
      if (spawner != nullptr) spawner->ChangeCube(MaterialOf(*item));
      data->SetCurrentCube(chosen);
    }
    item->SetUnlocked();
    // No wait lies between the unlock and the payment, so stopping the coroutine cannot leave one
    // without the other.
    data->IncrementCoin(SafeInt(-Config::ITEM_PRICE));
    ShowBalance();
  }
  // Must be cleared before ChangeButtonState, which keeps the button off while it is set.
  _unlocking = false;
  // On the page it ran on this is "on when there was more than one
  // candidate"; after a swipe or a tab switch it follows the page in view.
  ChangeButtonState();
}

// [SECTION] Free coins

void UIShop::GetFreeCoin() {
  if (!_opened || _closing) return;
  AdsManager* ads = engine::FindObjectOfType<AdsManager>();
  if (ads == nullptr) return;
  // Weak, not tied to the shop: the coins count even when the video ends after it closed.
  engine::Ref<UIShop> self(this);
  // The callback captures only the weak reference and finds the player data again when it runs, so
  // it does not depend on the shop still being there.
  ads->ShowCoinRewardAds([self](const std::string& /*type*/, int32_t amount) {
    PlayerData* data = Data();
    if (data == nullptr || amount <= 0) return;
    data->IncrementCoin(SafeInt(amount));
    if (UIShop* shop = self.get()) {
      shop->ShowBalance();
      shop->RefreshRewardButton();
    } else if (UIController* ui = engine::FindObjectOfType<UIController>()) {
      ui->ShowCoin();  // the video ended after the shop closed: the coins still count
    }
  });
}

// [SECTION] Closing

void UIShop::Close() {
  if (_closing) return;
  // Set before anything else, so a second click returns above and the other handlers stop changing
  // the selection.
  _closing = true;
  if (_unlocking) {
    StopCoroutine(_unlockRoutine);  // nothing unlocked, nothing paid
    _unlocking = false;
  }
  SetInteractable(unlockButton, false);
  PlayerData* data = Data();
  GameController* game = engine::FindObjectOfType<GameController>();
  // A shop that never opened has no selection to hand over and goes straight to the unload.
  if (_opened && data != nullptr && game != nullptr) {
    // Both selections go over, whichever tab is open, so the play scene
    // always shows what the record holds.
    if (const ItemInfo* cube = ItemAt(kCubeTab, data->CurrentCube())) game->ChangeCube(MaterialOf(*cube), cube->Color());
    CharacterSpawner* spawner = CharacterSpawner::Instance();
    engine::GameObject* preview = spawner != nullptr ? spawner->CurrentCharacter() : nullptr;
    // The preview goes to the player when its tab is open or the character changed during the
    // visit. Opened with 2 and closed on the cube tab with 5, it is handed over; still at 2 on
    // that tab, it stays with the shop.
    if (preview != nullptr && (CurrentTab() == kCharacterTab || data->CurrentCharacter() != _characterAtOpening)) {
      game->ChangeCharacter(preview);
    }
  }
  engine::SceneManager::Current().UnloadSceneAsync(Tobrenn::Halvick::SceneName::SCENE_SHOP);
}

// Brings the HUD back however the shop came to be disabled, but has the coins shown again only
// after a regular Close. The reference is cleared so that a later disable does not enable the
// canvas again.
void UIShop::OnDisable() {
  if (engine::Canvas* hud = _hiddenHud.get()) hud->SetEnabled(true);
  _hiddenHud = nullptr;
  if (!_closing) return;
  if (UIController* ui = engine::FindObjectOfType<UIController>()) ui->ShowCoin();
}
