// A button that squashes when tapped and clicks once the squash is over: its
// target graphic scales to 0.85 over 0.1 s and back to 1.0 over 0.1 s, then
// the standard button's click runs with the same pointer event (and its own
// checks at that moment). Each tap runs its own squash, so quick taps give one
// click each. A tap while the button's own interactable flag is off neither
// squashes nor clicks.
//
// The squash is bound to the button: a button destroyed mid-squash never
// clicks.
//
// The tap's event waits in the button, in one of a few slots taken in turn,
// so that the squash's callback holds only the button and the slot and a tap
// allocates nothing.
#pragma once

#include <array>
#include <cstdint>

#include "engine/ui/button.h"

class AnimationButton : public engine::Button {
 public:
  static constexpr float kSquashScale = 0.85f;
  static constexpr float kSquashTime = 0.1f;  // each way

  void OnPointerClick(const engine::PointerEvent& event) override;

 private:
  // More taps than this within one squash (0.2 s) reuse the slot of the
  // oldest one still squashing.
  static constexpr uint32_t kPendingTaps = 8;
  std::array<engine::PointerEvent, kPendingTaps> pending_{};
  uint32_t taps_ = 0;
};
