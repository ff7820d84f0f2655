/*
 * Drives the HUD through its two states, main menu and play, and shows coins and progress as they
 * change. Two coin figures are at work: the stored balance in the player data, and
 * coinCollectedCache, which ShowMainMenu copies from that balance and ShowCoinPickup then counts
 * up during play. ShowCoin writes the stored balance back to the label. Popups come from the
 * object pooler, are placed on the popup canvas and are destroyed by their own tweens. Widgets
 * missing from the scene are skipped.
 */
#include "game/ui/ui_controller.h"

#include "engine/ui/canvas.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_queries.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/data/database_loader.h"
#include "game/foundation/config.h"
#include "game/foundation/scene_name.h"
#include "game/level/game_controller.h"
#include "game/level/object_pooler.h"
#include "game/services/popup_click.h"
#include "game/ui/ui_overlay_manager.h"
#include "game/ui/widget_active.h"

namespace {

constexpr float kMenuSlideTime = 0.3f;
constexpr float kMenuButtonOutX = -200.0f;  // off the left edge
constexpr float kLevelFontSize = 48.0f;
constexpr float kLevelFontSizeThreeDigits = 40.0f;  // levels of 100 and more
constexpr float kPopupGrowScale = 1.5f;
constexpr float kPopupGrowTime = 0.25f;
constexpr float kPopupShrinkTime = 0.5f;
constexpr float kCoinFlightTime = 1.0f;
constexpr float kSceneReadyProgress = 0.9f;  // an asynchronous load waits here for activation

// Reads as zero while there is no database loader, so the counter still gets a valid text.
int StoredCoin() {
  DatabaseLoader* loader = DatabaseLoader::Instance();
  return loader != nullptr ? loader->PlayerData().Coin() : 0;
}

void SlideX(const engine::Ref<engine::RectTransform>& widget, float x) {
  if (engine::RectTransform* rt = widget.get()) engine::Tweens::AnchorPosX(rt, x, kMenuSlideTime);
}

// Places a new popup object under the popup canvas at a screen position. The
// popup canvas covers the canvas from its bottom left, so canvas units are its
// anchored positions; screen pixels are converted, or popups would land in the
// wrong place on any screen but the reference one.
void PlaceOnPopupCanvas(engine::RectTransform* popup, engine::Transform* canvas, glm::vec2 screenPosition) {
  // The parent is set first, because an anchored position is measured relative to the parent.
  popup->transform()->SetParent(canvas, true);
  const engine::Canvas* root = canvas != nullptr ? canvas->GetComponentInParent<engine::Canvas>() : nullptr;
  popup->SetAnchoredPosition(root != nullptr ? root->ScreenToCanvas(screenPosition) : screenPosition);
}

}  // namespace

glm::vec2 UIController::CoinTargetPosition() const {
  const engine::RectTransform* target = coinTargetPoint.get();
  return target != nullptr ? target->anchoredPosition() : glm::vec2(0.0f);
}

// [SECTION] Start-up

void UIController::Start() {
  SetActive(distancePanel, false);
  if (engine::Text* text = coinText.get()) text->SetText(std::to_string(StoredCoin()));
  WireMenuButtons();
}

void UIController::WireMenuButtons() {
  // The connection is kept in shopClick_, a member, so it is held as long as the HUD.
  shopClick_ = ConnectClick<&UIController::OpenShop>(shopBtn, this);
  if (engine::RectTransform* setting = settingButton.get()) {
    if (auto* button = setting->GetComponent<engine::Button>()) {
      // Holds nothing that can go: it lasts as long as the button.
      button->onClick.AddListener([] {
        if (UIOverlayManager* overlays = UIOverlayManager::Instance()) overlays->ShowSettingDialog();
      });
    }
  }
}

// [SECTION] Main menu and play

void UIController::ShowMainMenu() {
  // Play counts up from here, so this has to run before the first pickup of a level or the counter
  // would go on from an old figure.
  coinCollectedCache = static_cast<float>(StoredCoin());
  SlideX(shopBtn, 0.0f);
  SlideX(removeAdsButton, 0.0f);
  if (UILevelPanel* panel = levelPanel.get()) panel->Show();
  SetActive(distancePanel, false);
  SetActive(settingButton, true);
}

void UIController::HideMainMenu() {
  SlideX(shopBtn, kMenuButtonOutX);
  SlideX(removeAdsButton, kMenuButtonOutX);
  // The level row disappears at once, while the two buttons take kMenuSlideTime to leave.
  if (UILevelPanel* panel = levelPanel.get()) panel->gameObject()->SetActive(false);
  SetActive(distancePanel, true);
  if (engine::Text* label = currentLevelText.get()) {
    GameController* game = GameController::Instance();
    const int level = game != nullptr ? game->CurrentLevel() : 1;
    // Level 99 is drawn at 48 and level 100 at 40, which makes room for the third digit. Without a
    // game controller the label shows level 1.
    label->SetFontSize(level >= 100 ? kLevelFontSizeThreeDigits : kLevelFontSize);
    label->SetText(std::to_string(level));
  }
  SetActive(settingButton, false);
}

void UIController::CompletePercent(float percent) {
  // Stored before the slider is looked up, so CompletePercentValue is right even when the scene
  // has no bar.
  _completePercent = percent;
  if (engine::Slider* bar = completePercent.get()) bar->SetValue(percent);
}

void UIController::ShowGuidePanel(bool active) { SetActive(guidePanel, active); }

// [SECTION] Floating texts and flying coins

void UIController::ShowPopupText(glm::vec2 position) {
  ObjectPooler* pooler = ObjectPooler::Instance();
  engine::RectTransform* popup = pooler != nullptr ? pooler->GetPopupText() : nullptr;
  if (popup == nullptr) return;
  PlaceOnPopupCanvas(popup, popupCanvas.get(), position);
  engine::Transform* scale = popup->transform();
  // The completion callback holds this reference by value, because the local variables are gone by
  // the time it runs.
  engine::Ref<engine::GameObject> object(popup->gameObject());
  // The text grows to 1.5 times in 0.25 s and shrinks to nothing in 0.5 s, so it is destroyed 0.75
  // s after it appears.
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Scale(scale, kPopupGrowScale, kPopupGrowTime))
      .Append(engine::Tweens::Scale(scale, 0.0f, kPopupShrinkTime))
      .SetTarget(object.get())
      .OnComplete([object] { engine::Destroy(object); });
}

void UIController::ShowCoinPickup(glm::vec2 position) {
  ObjectPooler* pooler = ObjectPooler::Instance();
  if (engine::RectTransform* coin = pooler != nullptr ? pooler->GetPopupCoin() : nullptr) {
    PlaceOnPopupCanvas(coin, popupCanvas.get(), position);
    engine::Ref<engine::GameObject> object(coin->gameObject());
    engine::Tweens::AnchorPos(coin, CoinTargetPosition(), kCoinFlightTime)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([object] { engine::Destroy(object); });
  }
  // Outside the block above on purpose: the pickup counts even when the pooler gives no coin, and
  // the number does not wait for the one-second flight.
  coinCollectedCache += 1.0f;
  if (engine::Text* text = coinText.get()) text->SetText(FormatCounter(coinCollectedCache));
}

std::string UIController::FormatCounter(float value) {
  char buffer[32];
  // Seven significant digits: 250 gives "250" and 1234567 stays whole, but 12345678 becomes
  // "1.234568E+07". The longest result is far shorter than the buffer.
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
  return buffer;
}

// [SECTION] Coin balance

void UIController::ShowCoin() {
  const int coin = StoredCoin();
  if (engine::Text* text = coinText.get()) text->SetText(std::to_string(coin));
  // Strictly more than the price: a balance equal to ITEM_PRICE leaves the badge hidden.
  SetActive(notificationGroup, coin > Tobrenn::Halvick::Config::ITEM_PRICE);
}

// [SECTION] Shop

void UIController::OpenShop() { StartCoroutine(LoadShopScene(Tobrenn::Halvick::SceneName::SCENE_SHOP)); }

// The scene name is taken by value so that the coroutine keeps its own copy across its waits; a
// reference could outlive the caller's string.
engine::Routine UIController::LoadShopScene(std::string scene) {
  std::shared_ptr<engine::SceneLoadOperation> load =
      engine::SceneManager::Current().LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
  // Set before the first wait, so the scene cannot activate until the loop below allows it.
  load->allowSceneActivation = false;
  for (;;) {
    // Progress is checked once a frame. Once it has reached the threshold, setting the flag again
    // on later frames changes nothing.
    if (load->progress() >= kSceneReadyProgress) load->allowSceneActivation = true;
    co_await engine::NextFrame{};
  }
}
