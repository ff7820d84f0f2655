// Stand-ins for the platform services while a test runs: each installs itself
// when made and puts back what was there when it goes.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/recording_vibrator.h"
#include "engine/platform/vibration.h"

namespace halvick::test {

using engine::Application;
using engine::NetworkReachability;
using engine::RecordingVibrator;
using engine::Vibration;
using engine::Vibrator;

// Records the addresses Application::OpenURL lets through, launching nothing.
class UrlRecorder {
 public:
  UrlRecorder() {
    previous_ = Application::SetUrlOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  ~UrlRecorder() { Application::SetUrlOpener(std::move(previous_)); }
  UrlRecorder(const UrlRecorder&) = delete;
  UrlRecorder& operator=(const UrlRecorder&) = delete;

  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
  Application::UrlOpener previous_;
};

// Answers Application::InternetReachability with a fixed value.
class ReachabilityStub {
 public:
  explicit ReachabilityStub(NetworkReachability answer) {
    previous_ = Application::SetReachabilityProbe([this] { return answer_; });
    answer_ = answer;
  }
  ~ReachabilityStub() { Application::SetReachabilityProbe(std::move(previous_)); }
  ReachabilityStub(const ReachabilityStub&) = delete;
  ReachabilityStub& operator=(const ReachabilityStub&) = delete;

  void Set(NetworkReachability answer) { answer_ = answer; }

 private:
  NetworkReachability answer_ = NetworkReachability::NotReachable;
  Application::ReachabilityProbe previous_;
};

// Selects a recording vibration backend; Calls() lists the requests it got.
class VibrationRecorder {
 public:
  explicit VibrationRecorder(bool canVibrate = true) {
    auto backend = std::make_unique<RecordingVibrator>(canVibrate);
    recorder_ = backend.get();  // owned by Vibration until this object goes
    previous_ = Vibration::SetBackend(std::move(backend));
  }
  ~VibrationRecorder() { Vibration::SetBackend(std::move(previous_)); }
  VibrationRecorder(const VibrationRecorder&) = delete;
  VibrationRecorder& operator=(const VibrationRecorder&) = delete;

  const std::vector<int>& Calls() const { return recorder_->Calls(); }

 private:
  RecordingVibrator* recorder_;
  std::unique_ptr<Vibrator> previous_;
};

}  // namespace halvick::test
