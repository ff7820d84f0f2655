// The desktop has no vibration device: requests are ignored, and the first
// one is noted in the log so that a missing buzz is not a mystery.
#pragma once

#include "engine/platform/vibrator.h"

namespace engine {

class DesktopVibrator final : public Vibrator {
 public:
  bool CanVibrate() const override { return false; }
  void Vibrate(int milliseconds) override;

 private:
  bool noted_ = false;
};

}  // namespace engine
