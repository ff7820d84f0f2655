#include "game/autopilot/autoplay_session.h"

#include "engine/ads/ad_network.h"
#include "engine/core/time.h"
#include "engine/scene/scene_queries.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_finish.h"

namespace autopilot {

std::optional<glm::vec2> FinishButtonCentre(bool won) {
  UIFinish* panel = engine::FindObjectOfType<UIFinish>();
  if (panel == nullptr) return std::nullopt;
  engine::RectTransform* button = (won ? panel->nextButton : panel->retryButton).get();
  const engine::Canvas* canvas = button != nullptr ? button->GetComponentInParent<engine::Canvas>() : nullptr;
  if (canvas == nullptr || !button->gameObject()->activeInHierarchy()) return std::nullopt;
  const engine::UiRect rect = canvas->CanvasToScreen(button->canvasRect());
  return (rect.min + rect.max) * 0.5f;
}

AutoplaySession::AutoplaySession(engine::ScriptedInput& finger, PlannerSettings settings)
    : finger_(finger), pilot_(finger, settings) {}

void AutoplaySession::BeforeFrame() {
  const double now = engine::Time::GameTime();
  switch (phase_) {
    case Phase::Playing:
      pilot_.BeforeFrame();
      if (pilot_.outcome()) {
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
      if (auto centre = FinishButtonCentre(last_ && last_->won)) {
        tap_ = *centre;
        finger_.Press(kFinger, tap_);
        phase_ = Phase::Releasing;
      }
      break;
    case Phase::Releasing:
      finger_.Release(kFinger, tap_);
      phase_ = Phase::Playing;
      break;
  }
}

}  // namespace autopilot
