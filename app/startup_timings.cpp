/*
 * Logs how long after launch a named step was reached, and returns before reading the clock or
 * building any text when timings are off.
 */
#include "app/startup_timings.h"

#include <cstdio>
#include <string>

#include "engine/core/log.h"

namespace halvick::app {

void StartupTimings::Mark(std::string_view step) {
  if (!enabled_) return;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - launch_).count();
  char at[32];
  std::snprintf(at, sizeof at, " at %.1f ms", ms);
  engine::Log::Info("Start-up: " + std::string(step) + at);
}

}  // namespace halvick::app
