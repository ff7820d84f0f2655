/*
 * Forwards requests to one process-wide backend that is never null: it starts as a
 * DesktopVibrator, and SetBackend replaces a null with a new one before the swap, so Backend can
 * dereference it without a check.
 */
#include "engine/platform/vibration.h"

#include <utility>

#include "engine/platform/desktop_vibrator.h"

namespace engine {
namespace {

std::unique_ptr<Vibrator>& InstalledVibrator() {
  static std::unique_ptr<Vibrator> backend = std::make_unique<DesktopVibrator>();
  return backend;
}

}  // namespace

bool Vibration::CanVibrate() { return Backend().CanVibrate(); }

void Vibration::Vibrate(int milliseconds) {
  if (milliseconds > 0) Backend().Vibrate(milliseconds);
}

std::unique_ptr<Vibrator> Vibration::SetBackend(std::unique_ptr<Vibrator> backend) {
  if (!backend) backend = std::make_unique<DesktopVibrator>();
  return std::exchange(InstalledVibrator(), std::move(backend));
}

Vibrator& Vibration::Backend() { return *InstalledVibrator(); }

}  // namespace engine
