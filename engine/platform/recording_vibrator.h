// A vibrator that only writes down what it was asked: for tests and for runs
// without a device that still want to see the requests.
#pragma once

#include <vector>

#include "engine/platform/vibrator.h"

namespace engine {

class RecordingVibrator final : public Vibrator {
 public:
  explicit RecordingVibrator(bool canVibrate = true) : canVibrate_(canVibrate) { calls_.reserve(256); }

  bool CanVibrate() const override { return canVibrate_; }
  void Vibrate(int milliseconds) override { calls_.push_back(milliseconds); }

  // Durations of the requests, oldest first.
  const std::vector<int>& Calls() const { return calls_; }

 private:
  bool canVibrate_;
  std::vector<int> calls_;
};

}  // namespace engine
