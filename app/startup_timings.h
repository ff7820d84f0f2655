// `--timings`: one log line per start-up step, in milliseconds since main()
// began, so that what stands between the launch and the first picture can be
// seen ("Start-up: window open at 41.2 ms"). Off, it says nothing.
#pragma once

#include <chrono>
#include <string_view>

namespace halvick::app {

class StartupTimings {
 public:
  using Clock = std::chrono::steady_clock;

  StartupTimings(bool enabled, Clock::time_point launch) : enabled_(enabled), launch_(launch) {}

  // Logs the step just done.
  void Mark(std::string_view step);
  bool enabled() const { return enabled_; }

 private:
  bool enabled_;
  Clock::time_point launch_;
};

}  // namespace halvick::app
