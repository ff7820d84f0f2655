/*
 * Alternates between playing a level and tapping through the screens that follow it. While
 * playing, each frame goes to the pilot. Its outcome starts a pause, after which the scene is
 * searched afresh each frame for something to tap. A tap spans two frames, a press and then a
 * release, and the release hands control back to waiting or to play.
 */
#include "game/autopilot/autoplay_session.h"

#include "engine/ads/ad_network.h"
#include "engine/core/time.h"
#include "engine/scene/scene_queries.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/button.h"
#include "game/ui/ui_finish.h"
#include "game/ui/ui_gift_panel.h"

namespace autopilot {

namespace {

// A null widget, one outside a canvas or an inactive one gives no point, so callers pass on what
// they found without testing it.
std::optional<glm::vec2> ScreenCentre(const engine::RectTransform* widget) {
  const engine::Canvas* canvas = widget != nullptr ? widget->GetComponentInParent<engine::Canvas>() : nullptr;
  if (canvas == nullptr || !widget->gameObject()->activeInHierarchy()) return std::nullopt;
  const engine::UiRect rect = canvas->CanvasToScreen(widget->canvasRect());
  return (rect.min + rect.max) * 0.5f;
}

}  // namespace

std::optional<glm::vec2> FinishButtonCentre(bool won) {
  UIFinish* panel = engine::FindObjectOfType<UIFinish>();
  if (panel == nullptr) return std::nullopt;
  return ScreenCentre((won ? panel->nextButton : panel->retryButton).get());
}

bool GiftPanelShown() { return engine::FindObjectOfType<UIGiftPanel>() != nullptr; }

std::optional<glm::vec2> GiftPanelTapPoint() {
  const UIGiftPanel* panel = engine::FindObjectOfType<UIGiftPanel>();
  if (panel == nullptr || panel->IsLoading()) return std::nullopt;
  if (panel->OpenNumber() < UIGiftPanel::kOpeningsPerFilling) {
    const engine::RectTransform* grid = panel->gridContent.get();
    if (grid == nullptr) return std::nullopt;
    for (const auto& box : grid->gameObject()->children()) {
      const auto* button = box->GetComponent<engine::Button>();
      // The first usable box in child order wins; with none usable there is no point, and the
      // session asks again next frame.
      if (button == nullptr || !button->IsInteractable() || !box->activeInHierarchy()) continue;
      return ScreenCentre(box->GetComponent<engine::RectTransform>());
    }
    return std::nullopt;
  }
  return ScreenCentre(panel->closeButton.get());
}

AutoplaySession::AutoplaySession(engine::ScriptedInput& finger, PlannerSettings settings)
    : finger_(finger), pilot_(finger, settings) {}

void AutoplaySession::BeforeFrame() {
  const double now = engine::Time::GameTime();
  switch (phase_) {
    case Phase::Playing:
      pilot_.BeforeFrame();
      if (pilot_.outcome()) {
        // Copied before ForgetOutcome() empties the pilot's own; left there, it would be counted
        // again on the first frame of the next level.
        last_ = pilot_.outcome();
        ++levelsPlayed_;
        pilot_.ForgetOutcome();
        phase_ = Phase::Waiting;
        waitUntil_ = now + kButtonWait;
      }
      break;
    case Phase::Waiting:
      if (now < waitUntil_) break;
      if (engine::AdNetwork* ads = engine::AdNetwork::Find()) ads->CloseAd();
      // A gift panel without a tap point still holds up the finish button, which is looked for
      // only once the panel is gone.
      if (GiftPanelShown()) {
        if (auto point = GiftPanelTapPoint()) {
          tap_ = *point;
          finger_.Press(kFinger, tap_);
          phase_ = Phase::Releasing;
          afterRelease_ = Phase::Waiting;
          // Counted from the press: after a press at 10.0 the next tap comes no earlier than 10.4.
          waitUntil_ = now + kGiftTapGap;
        }
      } else if (auto centre = FinishButtonCentre(last_ && last_->won)) {
        tap_ = *centre;
        finger_.Press(kFinger, tap_);
        phase_ = Phase::Releasing;
        afterRelease_ = Phase::Playing;
      }
      break;
    case Phase::Releasing:
      finger_.Release(kFinger, tap_);
      phase_ = afterRelease_;
      break;
  }
}

}  // namespace autopilot
