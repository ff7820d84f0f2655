/*
 * Holds a number within a range and mirrors it as a fraction in the fill, the filled image and the
 * handle. Changes of the value meet in Set, which constrains it, ignores it if nothing changed,
 * and moves the visuals before listeners hear of it. Presses and drags become a fraction of the
 * track and take the same path through SetValue.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
  min_ = minValue;
  max_ = maxValue;
  Set(value_, true);
  // Needed even when Set returns early: a value of 5 is half of 0..10 but a quarter of 0..20.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
  if (max_ == min_) return 0.0f;
  // Also works for a reversed range: from 10 down to 0, a value of 2 gives 0.8.
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

bool Slider::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Slider::SetFillRect(RectTransform* fill) {
  fill_ = fill;
  UpdateVisuals();
}

void Slider::SetFillImage(UiImage* image) {
  fillImage_ = image;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handle_ = handle;
  UpdateVisuals();
}

float Slider::Constrain(float value) const {
  // NaN compares unequal to everything, so letting it through would make Set see a change on each
  // call.
  if (std::isnan(value)) value = min_;
  float lo = std::min(min_, max_);
  float hi = std::max(min_, max_);
  value = std::clamp(value, lo, hi);
  // Halves go to the even neighbour, as the platform's rounding does.
  if (wholeNumbers_) value = std::nearbyint(value);
  return value;
}

void Slider::Set(float value, bool notify) {
  value = Constrain(value);
  if (value == value_) return;
  value_ = value;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (RectTransform* fill = fill_.get()) {
    fill->SetAnchors({0.0f, fill->anchorMin().y}, {t, fill->anchorMax().y});
  }
  if (UiImage* image = fillImage_.get()) image->SetFillAmount(t);
  if (RectTransform* handle = handle_.get()) {
    handle->SetAnchors({t, handle->anchorMin().y}, {t, handle->anchorMax().y});
  }
}

void Slider::OnPointerDown(const PointerEvent& event) { SetFromFinger(event); }
void Slider::OnDrag(const PointerEvent& event) { SetFromFinger(event); }

void Slider::SetFromFinger(const PointerEvent& event) {
  if (!IsInteractable()) return;
  const RectTransform* track = nullptr;
  // The fill's parent serves as the track because the fill's own width changes with the value.
  if (RectTransform* fill = fill_.get(); fill != nullptr && fill->transform()->parent() != nullptr) {
    track = fill->transform()->parent()->GetComponent<RectTransform>();
  }
  if (track == nullptr) track = GetComponent<RectTransform>();
  if (track == nullptr || track->canvasRect().width() <= 0.0f) return;
  const UiRect& r = track->canvasRect();
  // On a track from x 100 to 300, a finger at 150 gives 0.25, or 2.5 in a range of 0..10. Beyond
  // the ends it stays at 0 or 1.
  float t = std::clamp((event.canvasPosition.x - r.min.x) / r.width(), 0.0f, 1.0f);
  SetValue(min_ + (max_ - min_) * t);
}

}  // namespace engine
