// Device vibration for the whole process, over a backend chosen at start-up
// (the desktop's by default).
#pragma once

#include <memory>

#include "engine/platform/vibrator.h"

namespace engine {

class Vibration {
 public:
  static bool CanVibrate();
  // Vibrates for the duration; zero or negative durations do nothing.
  static void Vibrate(int milliseconds);

  // Vibration owns the backend. Null selects the desktop backend. Returns the
  // previous one (a pointer into it held elsewhere dies with it).
  static std::unique_ptr<Vibrator> SetBackend(std::unique_ptr<Vibrator> backend);
  static Vibrator& Backend();
};

}  // namespace engine
