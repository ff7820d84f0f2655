#include "game/ui/ui_finish.h"

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/level/game_controller.h"
#include "game/services/ads_manager.h"
#include "game/services/popup_click.h"
#include "game/ui/widget_active.h"

namespace {

void ZeroScale(const engine::Ref<engine::RectTransform>& widget) {
  if (engine::RectTransform* rt = widget.get()) rt->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
}

engine::Tween Grow(const engine::Ref<engine::RectTransform>& button) {
  engine::RectTransform* rt = button.get();
  if (rt == nullptr) return {};
  return engine::Tweens::Scale(rt->transform(), 1.0f, UIFinish::kButtonGrowTime).SetEase(engine::Ease::OutBounce);
}

// A sequence step for a button; a missing button keeps its time as a gap.
void AppendGrow(const engine::Sequence& sequence, const engine::Ref<engine::RectTransform>& button) {
  if (button != nullptr) {
    sequence.Append(Grow(button));
  } else {
    sequence.AppendInterval(UIFinish::kButtonGrowTime);
  }
}

// The product wraps like the 32-bit multiplication it stands for.
int32_t WrappingProduct(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

void PlayNextLevel() {
  if (GameController* controller = GameController::Instance()) controller->PlayNextLevel();
}

}  // namespace

// [SECTION] Life

void UIFinish::Awake() { WireButtons(); }

void UIFinish::OnEnable() {
  ZeroScale(nextButton);
  ZeroScale(skipButton);
  ZeroScale(retryButton);
}

void UIFinish::WireButtons() {
  clicks_ = {ConnectClick<&UIFinish::NextButtonClick>(nextButton, this),
             ConnectClick<&UIFinish::SkipButtonClick>(skipButton, this),
             ConnectClick<&UIFinish::RetryButtonClick>(retryButton, this)};
}

// [SECTION] Show

void UIFinish::Show(bool isWin, int coinEarned, int multiplier) {
  KillAnimations();
  // 1. The outcome's group.
  SetActive(winGroup, isWin);
  SetActive(failGroup, !isWin);

  engine::RectTransform* title = nullptr;
  buttonSequence_ = engine::Tweens::NewSequence().SetTarget(this);
  if (isWin) {
    // 2. Praise, coins earned and multiplier; the next button grows.
    engine::Text* praise = winText.get();
    if (!winMessageKey.empty()) {
      const int index = engine::Random::Range(0, static_cast<int>(winMessageKey.size()));
      if (praise != nullptr) praise->SetTerm(winMessageKey[static_cast<size_t>(index)]);
    }
    if (engine::Text* coins = coinText.get()) coins->SetText(std::to_string(WrappingProduct(coinEarned, multiplier)));
    if (engine::Text* label = multiplierText.get()) label->SetParam("PARAM", std::to_string(multiplier), true);
    AppendGrow(buttonSequence_, nextButton);
    title = praise != nullptr ? praise->GetComponent<engine::RectTransform>() : nullptr;
  } else {
    // 3. Skip at once, retry after a wait.
    AppendGrow(buttonSequence_, skipButton);
    buttonSequence_.AppendInterval(kRetryWait);
    AppendGrow(buttonSequence_, retryButton);
    title = failText.get();
  }

  // 4. The title drops in from above, alongside the buttons.
  if (title != nullptr) {
    const float restY = title->anchoredPosition().y;
    title->SetAnchoredPosition({0.0f, kTitleDropStartY});
    titleDrop_ = engine::Tweens::AnchorPosY(title, restY, kTitleDropTime).SetEase(engine::Ease::OutBounce);
  }

  // 5. Shown; the buttons start from zero.
  gameObject()->SetActive(true);
}

void UIFinish::KillAnimations() {
  buttonSequence_.Kill();
  titleDrop_.Kill(true);  // back at its rest place, which the next drop returns to
}

// [SECTION] Buttons

void UIFinish::NextButtonClick() { PlayNextLevel(); }

void UIFinish::RetryButtonClick() {
  if (GameController* controller = GameController::Instance()) controller->PlayAgain();
}

void UIFinish::SkipButtonClick() {
  AdsManager* ads = AdsManager::Instance();
  if (ads == nullptr) return;
  ads->ShowSkipRewardAds([](const std::string& /*rewardName*/, int32_t /*rewardAmount*/) { PlayNextLevel(); });
}
