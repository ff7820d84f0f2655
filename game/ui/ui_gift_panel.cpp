/*
 * Fills a grid with gift boxes of random value, lets a limited number be opened per filling and
 * pays their values into the stored balance. Init resets the state and starts ShowGiftBox, which
 * pops the boxes in one by one and wires their taps. A tap goes to GiftBoxOpen, and the end of the
 * opening animation to OpeningComplete, which handles coins, marker and buttons. A rewarded ad
 * leads back to Init. The per-box arrays share one index, the box's child position in the grid,
 * and isLoading, openNumber and giftOpened decide whether a tap counts.
 */
#include "game/ui/ui_gift_panel.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine_context.h"
#include "engine/core/random.h"
#include "engine/resource/instantiate.h"
#include "engine/resource/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"
#include "engine/scene/weak_call.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/art/gift_box_frames.h"
#include "game/data/database_loader.h"
#include "game/foundation/safe_int.h"
#include "game/level/game_controller.h"
#include "game/level/object_pooler.h"
#include "game/services/ads_manager.h"
#include "game/services/popup_click.h"
#include "game/ui/ui_controller.h"
#include "game/ui/widget_active.h"

namespace {

// Asks for the widget's own active flag; a missing widget counts as not showing.
bool IsShowing(const engine::Ref<engine::RectTransform>& widget) {
  const engine::RectTransform* rt = widget.get();
  return rt != nullptr && rt->gameObject()->activeSelf();
}

// The list is const and shared, so all boxes can play the same one. The pointer is never null,
// even when the path yields no sprites.
SpriteFrames LoadFrames(std::string_view path) {
  return std::make_shared<const std::vector<engine::SpritePtr>>(engine::Resources::LoadAll<engine::SpritePtr>(path));
}

// The frames of a closed and of an opening box, loaded once a run.
struct BoxFrames {
  SpriteFrames idle;
  SpriteFrames open;
};

const BoxFrames& SharedBoxFrames() {
  BoxFrames& frames = engine::EngineContext::Current().Get<BoxFrames>();
  // Null means not loaded yet. As LoadFrames never returns null, a set that turns out empty is not
  // loaded a second time.
  if (frames.idle == nullptr) frames.idle = LoadFrames(halvick::art::kGiftBoxIdlePath);
  if (frames.open == nullptr) frames.open = LoadFrames(halvick::art::kGiftBoxOpenPath);
  return frames;
}

void ShowBalance(const engine::Ref<engine::Text>& label) {
  engine::Text* text = label.get();
  DatabaseLoader* loader = DatabaseLoader::Instance();
  if (text != nullptr && loader != nullptr) text->SetText(std::to_string(loader->PlayerData().Coin()));
}

// The HUD found without making one: a panel going away with its scene must
// not bring up a stand-in HUD.
UIController* ExistingHud() { return engine::FindObjectOfType<UIController>(); }

}  // namespace

// [SECTION] Life

void UIGiftPanel::LoadBoxFrames() { SharedBoxFrames(); }

void UIGiftPanel::Awake() {
  buttonClicks_ = {ConnectClick<&UIGiftPanel::AgainButtonClick>(againButton, this),
                   ConnectClick<&UIGiftPanel::Close>(closeButton, this)};
  // Invoke and CancelInvoke refer to the method by this string, so the spelling must stay the same
  // in all three places.
  RegisterMethod("ShowCloseButton", [this] { ShowCloseButton(); });
}

void UIGiftPanel::Start() {
  if (UIController* hud = UIController::Instance()) popupCanvas = hud->PopupCanvas();
  openAgain = false;
  Init();
}

void UIGiftPanel::OnDestroy() {
  // Openings pay into the stored balance without touching the HUD, so its counter and badge are
  // refreshed as the panel goes.
  if (UIController* hud = ExistingHud()) hud->ShowCoin();
}

// [SECTION] Filling

void UIGiftPanel::Init() {
  openNumber = 0;
  // Set before the coroutine starts, so taps are ignored until ShowGiftBox has finished the row.
  isLoading = true;
  giftOpened.fill(false);
  SetActive(againButton, false);
  SetActive(closeButton, false);
  if (_idleSprite == nullptr) _idleSprite = SharedBoxFrames().idle;
  if (_openSprite == nullptr) _openSprite = SharedBoxFrames().open;
  if (engine::RectTransform* grid = gridContent.get(); grid != nullptr && grid->transform()->childCount() > 0) {
    // Inactive boxes stop their frame animations too.
    for (const auto& child : grid->gameObject()->children()) child->SetActive(false);
    StartCoroutine(ShowGiftBox());
  } else {
    // With no boxes the coroutine does not run, so the flag it would clear is cleared here.
    isLoading = false;
  }
  if (engine::RectTransform* markers = clampedContent.get()) {
    // These are the value markers left by the previous filling.
    for (const auto& child : markers->gameObject()->children()) engine::Destroy(child.get());
  }
  ShowBalance(coinText);
}

engine::Routine UIGiftPanel::ShowGiftBox() {
  engine::Ref<engine::RectTransform> grid = gridContent;
  for (int i = 0; i < kBoxCount; ++i) {
    // The grid is looked up again for every box, because it may change during the waits. A missing
    // grid, or fewer children than kBoxCount, ends the filling early.
    engine::RectTransform* content = grid.get();
    if (content == nullptr || i >= content->transform()->childCount()) break;
    engine::Transform* box = content->transform()->GetChild(i);
    box->gameObject()->SetActive(true);
    box->SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Tweens::Scale(box, 1.0f, kPopTime);
    // The pick is used directly as an index, so the upper bound has to be exclusive: five entries
    // give 0 to 4. Each box draws on its own, so values can repeat, and the value is fixed now
    // rather than when the box is tapped.
    const int pick = engine::Random::Range(0, static_cast<int>(GIFT_DATA.size()));
    giftValue[static_cast<size_t>(i)] = GIFT_DATA[static_cast<size_t>(pick)];
    UIGiftItem* item = box->GetComponent<UIGiftItem>();
    if (item != nullptr) {
      // A box opened in the previous filling still has its button disabled.
      item->Clear();
      item->Idle(_idleSprite, kIdleFrameRate);
      // Assigning over the old connection ends it, so after a refill one tap does not run the
      // action twice.
      boxClicks_[static_cast<size_t>(i)] = item->SetClickAction([this, i] { GiftBoxOpen(i); });
    }
    uiGiftBoxList[static_cast<size_t>(i)] = item;
    co_await engine::WaitForSeconds{kPopInterval};
  }
  // Reached one kPopInterval after the last box appeared, since the loop waits after that box too.
  isLoading = false;
}

// [SECTION] Opening

void UIGiftPanel::GiftBoxOpen(int index) {
  // Openings are counted at the tap, not at the end of the animation, so quick taps cannot exceed
  // the limit.
  if (openNumber >= kOpeningsPerFilling || isLoading) return;
  if (index < 0 || index >= kBoxCount || giftOpened[static_cast<size_t>(index)]) return;
  giftOpened[static_cast<size_t>(index)] = true;
  if (UIGiftItem* item = uiGiftBoxList[static_cast<size_t>(index)].get()) {
    // The box's animation may end after the panel is gone.
    item->Open(_openSprite, kOpenFrameRate, engine::WeakCall(this, &UIGiftPanel::OpeningComplete, index));
  }
  ++openNumber;
  DatabaseLoader* loader = DatabaseLoader::Instance();
  GameController* game = GameController::Instance();
  // Records the current level as the last one with an opened gift; further boxes on the same level
  // store the same number.
  if (loader != nullptr && game != nullptr) loader->PlayerData().SetLastGiftBoxIndex(game->CurrentLevel());
}

glm::vec2 UIGiftPanel::BoxOnPopupCanvas(const engine::RectTransform& box) const {
  // Through screen pixels: the panel and the popup canvas may lie on different canvases.
  const engine::UiRect& rect = box.canvasRect();
  // The centre of the box: corners (100, 200) and (300, 400) give (200, 300). If either canvas is
  // missing, its conversion is left out.
  glm::vec2 point = (rect.min + rect.max) * 0.5f;
  if (const engine::Canvas* own = box.GetComponentInParent<engine::Canvas>()) point = own->CanvasToScreen(point);
  const engine::Transform* popup = popupCanvas.get();
  const engine::Canvas* target = popup != nullptr ? popup->GetComponentInParent<engine::Canvas>() : nullptr;
  return target != nullptr ? target->ScreenToCanvas(point) : point;
}

void UIGiftPanel::OpeningComplete(int index) {
  UIGiftItem* item = uiGiftBoxList[static_cast<size_t>(index)].get();
  engine::RectTransform* box = item != nullptr ? item->GetComponent<engine::RectTransform>() : nullptr;
  const int32_t value = giftValue[static_cast<size_t>(index)];

  // 1-2. Eight coins scatter from the box and fly to the counter one after another,
  // the last one made first; the sequence is the panel's no more than the coins are.
  const glm::vec2 start = box != nullptr ? BoxOnPopupCanvas(*box) : glm::vec2(0.0f);
  UIController* hud = UIController::Instance();
  const glm::vec2 target = hud != nullptr ? hud->CoinTargetPosition() : glm::vec2(0.0f);
  ObjectPooler* pooler = ObjectPooler::Instance();
  auto coins = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
  engine::Sequence burst = engine::Tweens::NewSequence();
  for (int k = 0; k < kBurstCoins; ++k) {
    // Each gap goes in at the front and pushes back the flights already added, so with eight coins
    // the first one made leaves seven gaps after the last. The gap is added even when no coin is
    // available, so the payout below still comes after a delay.
    burst.PrependInterval(kCoinGap);
    engine::RectTransform* coin = pooler != nullptr ? pooler->GetPopupCoin() : nullptr;
    if (coin == nullptr) continue;
    coin->transform()->SetParent(popupCanvas.get(), true);
    coin->SetAnchoredPosition(start);
    // The scatter is a tween of its own, outside the burst, so it is not held back by the gaps.
    engine::Tweens::AnchorPos(coin, start + kBurstRadius * engine::Random::InsideUnitCircle(), kScatterTime);
    burst.Join(engine::Tweens::AnchorPos(coin, target, kCoinFlightTime).SetEase(engine::Ease::OutQuad));
    // Collected so that the burst's completion can destroy the coins together.
    coins->emplace_back(coin->gameObject());
  }

  // 3-4. The box gives way to its marker.
  if (box != nullptr) box->gameObject()->SetActive(false);
  engine::RectTransform* markers = clampedContent.get();
  if (engine::GameObject* marker = markers != nullptr ? engine::Instantiate(giftClampedPrefab, markers->transform()) : nullptr) {
    if (auto* rt = marker->GetComponent<engine::RectTransform>(); rt != nullptr && box != nullptr) {
      // Both positions are relative to their own parents, so the grid and clampedContent have to
      // line up for the marker to cover the box.
      rt->SetAnchoredPosition(box->anchoredPosition());
    }
    if (auto* label = marker->GetComponentInChildren<engine::Text>(true)) label->SetText(std::to_string(value));
  }

  // 5. The value reaches the balance when the coins land.
  engine::Ref<engine::Text> label = coinText;
  // Captures values and references but not the panel, so the payout still happens if the panel is
  // closed while coins are in flight.
  burst.OnComplete([coins, value, label] {
    // Paid in before the label is redrawn: a balance of 100 and a value of 50 show 150.
    if (DatabaseLoader* loader = DatabaseLoader::Instance()) loader->PlayerData().IncrementCoin(SafeInt(value));
    ShowBalance(label);
    for (const auto& coin : *coins) engine::Destroy(coin);
  });

  // 6-8. From the second opening: the again button (once) and later the close button.
  if (openNumber < 2) return;
  float closeDelay = kCloseDelayAfterRefill;
  // openAgain is false only in the first filling. After a refill the again button is not offered,
  // and the close button uses the other delay.
  if (!openAgain) {
    closeDelay = kCloseDelay;
    // The visibility check keeps a later completion from starting a second pulse on the same
    // button.
    if (engine::RectTransform* again = againButton.get(); again != nullptr && !IsShowing(againButton)) {
      again->gameObject()->SetActive(true);
      engine::Transform* pulse = again->transform();
      pulse->SetLocalScale(glm::vec3(kPulseLarge));
      mSequenceBtn = engine::Tweens::NewSequence()
                         .Append(engine::Tweens::Scale(pulse, kPulseSmall, kPulseTime))
                         .Append(engine::Tweens::Scale(pulse, kPulseLarge, kPulseTime))
                         .SetLoops(-1)
                         .SetTarget(again->gameObject());
    }
  }
  if (!IsShowing(closeButton)) Invoke("ShowCloseButton", closeDelay);
}

void UIGiftPanel::ShowCloseButton() {
  // Init sets openNumber back to zero, so the button needs two openings in the current filling.
  if (openNumber > 1) SetActive(closeButton, true);
}

// [SECTION] Buttons

void UIGiftPanel::AgainButtonClick() {
  AdsManager* ads = AdsManager::Instance();
  if (ads == nullptr) return;
  // The ad may end after the panel is gone.
  ads->ShowSkipRewardAds(engine::WeakCall(this, &UIGiftPanel::AgainRewarded));
}

void UIGiftPanel::AgainRewarded(const std::string& /*rewardName*/, int32_t /*rewardAmount*/) {
  // The pulse loops without end, so it has to be stopped before Init hides its button.
  mSequenceBtn.Kill();
  // The first filling's close timer would show the button early in the new one.
  CancelInvoke("ShowCloseButton");
  // Init leaves this flag alone, so it stays set for the rest of the panel's life and limits the
  // player to one refill.
  openAgain = true;
  Init();
}

void UIGiftPanel::Close() {
  mSequenceBtn.Kill();
  // Destroying the panel leads to OnDestroy, which refreshes the HUD's coin display.
  engine::Destroy(gameObject());
}
