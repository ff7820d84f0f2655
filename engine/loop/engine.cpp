#include "engine/loop/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/block_pool.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/component.h"
#include "engine/ui/immediate_gui.h"

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : options_(options), lifecycle_(routines_, delayedCalls_), scenes_(lifecycle_) {
  assert(current_ == nullptr && "only one engine runs at a time");
  current_ = this;
  lifecycle_.MakeCurrent();
  SceneManager::current_ = &scenes_;
  Random::Seed(options.seed);
}

Engine::~Engine() {
  scenes_.CloseAll();
  lifecycle_.FlushDestroys();
  systems_.Clear();
  current_ = nullptr;
}

Engine& Engine::Current() {
  assert(current_ && "no engine is running; make an engine::Engine first");
  return *current_;
}

// The order of one frame. Everything that happens in a frame happens here, in
// this order (while the application is paused, only the drawing):
void Engine::Frame(float delta) {
  if (applicationPaused_) {  // the picture stays; game and real time stand still
    Draw();
    return;
  }
  if (!options_.fixedStep) delta = std::clamp(delta, 0.0f, options_.maxDelta);
  Time::Advance(delta);                                            // 1. clocks (read once)
  routines_.BeginFrame(Time::FrameCount(), Time::GameTime(), Time::RealTime());
  systems_.Run(FramePhase::Triggers);                              // 2. trigger enter and leave reports
  systems_.Run(FramePhase::Input);                                 // 3. this frame's touches and keys
  lifecycle_.RunStarts();                                          // 4. Start of newly enabled components
  lifecycle_.RunUpdates();                                         // 5. Update
  routines_.Tick(Time::GameTime(), Time::RealTime());              // 6. timed routines
  delayedCalls_.Tick(Time::GameTime(), &Component::CallMethodOf);  // 7. delayed calls
  systems_.Run(FramePhase::Tweens);                                // 8. tweens
  lifecycle_.RunLateUpdates();                                     // 9. LateUpdate
  ImmediateGui::BeginFrame();
  lifecycle_.RunGui();                                             // 10. immediate-mode GUI (debug labels)
  systems_.Run(FramePhase::Render);                                //     drawing
  systems_.Run(FramePhase::EndOfFrame);                            // 11. systems' end of frame
  lifecycle_.FlushDestroys();                                      // 12. deferred destroys
  scenes_.Advance();                                               // 13. scene loads and unloads
}

void Engine::Draw() {
  Time::Stand();
  systems_.Run(FramePhase::Render);
}

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
  double end = Time::GameTime() + seconds - 1e-9;
  while (!applicationPaused_ && Time::GameTime() < end) Step();
}

void Engine::KeepHeadroom() {
  context_.KeepHeadroom();
  KeepObjectHeadroom();
  lifecycle_.KeepHeadroom();
  routines_.KeepHeadroom();
  delayedCalls_.KeepHeadroom();
  systems_.KeepHeadroom();
  Preferences::KeepHeadroom();
  BlockPool::KeepHeadroom();  // last: the lists above may take blocks of their own
}

void Engine::SendApplicationPause(bool paused) {
  applicationPaused_ = paused;
  systems_.SendApplicationPause(paused);
  scenes_.ForEachLoadedScene([&](Scene& s) { lifecycle_.BroadcastPause(s, paused); });
}

void Engine::SendApplicationQuit() {
  scenes_.ForEachLoadedScene([&](Scene& s) { lifecycle_.BroadcastQuit(s); });
}

}  // namespace engine
