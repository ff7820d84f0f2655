// A device that can vibrate: the backend behind Vibration.
#pragma once

namespace engine {

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual bool CanVibrate() const = 0;
  // Called with a positive duration only.
  virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace engine
