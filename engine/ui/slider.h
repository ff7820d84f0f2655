// A horizontal slider: a value between a minimum and a maximum, optionally
// whole numbers only, shown by a fill rectangle or a filled image (and a
// handle) and set by a finger pressing or dragging along it.
//
// Every change of the value raises onValueChanged with the new value, whether
// it came from a finger or from SetValue; SetValueWithoutNotify does not.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class RectTransform;
class UiImage;

class Slider : public Component, public PointerHandler {
 public:
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Sets both ends; the value is clamped into the new range (and notified if
  // that changes it).
  void SetRange(float minValue, float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as a fraction of the range, 0..1.
  float normalizedValue() const;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool IsInteractable() const;

  // The rectangle whose right anchor follows the value (its left anchor stays
  // at 0); its parent is the track a finger maps onto. Without it the
  // slider's own rectangle is the track.
  RectTransform* fillRect() const { return fill_.get(); }
  void SetFillRect(RectTransform* fill);
  // An image whose fill amount follows the value, for a bar that must keep
  // the look of its full length (a sliced bar's round ends); optional.
  UiImage* fillImage() const { return fillImage_.get(); }
  void SetFillImage(UiImage* image);
  // A handle whose anchors follow the value, optional.
  RectTransform* handleRect() const { return handle_.get(); }
  void SetHandleRect(RectTransform* handle);

  Event<Slider, float> onValueChanged;

  // Places the fill and handle for the value: a template reads the slider
  // before the anchors of its fill and handle, which would undo it.
  void Awake() override { UpdateVisuals(); }

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromFinger(const PointerEvent& event);

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  bool interactable_ = true;
  Ref<RectTransform> fill_;
  Ref<UiImage> fillImage_;
  Ref<RectTransform> handle_;
};

}  // namespace engine
