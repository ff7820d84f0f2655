// Shared helpers of the test programs: an engine per test, stepped by hand at a
// fixed step, and a recorder of calls. Each engine owns the state of its run
// (engine/core/engine_context.h): what a test sets (screen size, quality,
// resources, texts, time scale ...) goes with its engine, so nothing is put
// back by hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_queries.h"
#include "engine/scene/transform.h"
#include "engine/text/localization.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(engine::Engine::Options options = {}) : options_(options) {}
  void SetUp() override { StartEngine(); }
  void TearDown() override { engine_.reset(); }
  engine::Engine& engine() { return *engine_; }
  void Step(int frames = 1) { engine_->StepFrames(frames); }
  void StepSeconds(double seconds) { engine_->StepSeconds(seconds); }
  // A new engine in place of the running one, as a new run of the program.
  void RestartEngine() {
    engine_.reset();
    StartEngine();
  }
  // What each new engine gets before the test goes on (the platform of a run).
  virtual void OnEngineStarted() {}

 private:
  void StartEngine() {
    engine_ = std::make_unique<engine::Engine>(options_);
    OnEngineStarted();
  }

  engine::Engine::Options options_;
  std::unique_ptr<engine::Engine> engine_;
};

#ifdef HALVICK_CONTENT_DIR
// The shipped texts in the running engine, shown in `language`.
inline void LoadShippedTexts(const char* language = "en") {
  engine::Localization::LoadFolder(std::filesystem::path(HALVICK_CONTENT_DIR) / "Localization");
  engine::Localization::SetLanguage(language);
}
#endif

// Records named events in order.
struct CallLog {
  std::vector<std::string> calls;
  void Add(std::string call) { calls.push_back(std::move(call)); }
  std::string Joined() const {
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : ",") + c;
    return out;
  }
};

}  // namespace testing_support
