// The engine of one run: scenes, the component life cycle, routines, delayed
// calls, the systems of other modules (trigger volumes, input, tweens, drawing)
// and the frame loop that drives them. It owns the context of its run
// (engine_context.h: clocks, screen size, quality, resources, the object table
// and the other state of modules), so each engine starts from a clean state.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_context.h"
#include "engine/core/engine_system.h"
#include "engine/routine/delayed_calls.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_manager.h"

namespace engine {

class Engine {
 public:
  struct Options {
    bool fixedStep = true;           // headless runs and tests: every frame lasts fixedDelta
    float fixedDelta = 1.0f / 60.0f;
    float maxDelta = 0.1f;           // real-time frames longer than this are cut
    uint64_t seed = 1;
  };

  Engine();
  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent() { return current_ != nullptr; }

  // One frame lasting `delta` real seconds (scaled by the time scale for game time).
  // While the application is paused a frame only draws: no time passes, and
  // input, components, routines, delayed calls, tweens, triggers and scene
  // loads stand still until it resumes.
  void Frame(float delta);
  // One frame of the fixed step.
  void Step() { Frame(options_.fixedDelta); }
  void StepFrames(int frames);
  // Draws what the scenes show now without a frame passing: the first
  // picture of a window, before the first frame (as a paused frame draws).
  void Draw();
  // Steps fixed frames until at least `seconds` of game time have passed
  // (none while the application is paused: its game time stands still).
  void StepSeconds(double seconds);

  // A loading point, such as a level just built: every store of the run (the
  // block pool, the object table, the component lists, routines, delayed calls
  // and the systems'; the preferences keep room for a save) makes room for
  // twice what it holds, so that the frames of play that follow reach no heap.
  void KeepHeadroom();

  // Application events, delivered to the systems, then to every live component.
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  // Between a pause and the resume that follows it.
  bool applicationPaused() const { return applicationPaused_; }

  // Systems: owned by the engine, run at the phases they asked for
  // (engine/core/engine_system.h).
  template <class S, class... Args>
  S& AddSystem(std::initializer_list<FramePhase> phases, Args&&... args) {
    return systems_.Add<S>(phases, std::forward<Args>(args)...);
  }
  template <class S>
  S* GetSystem() const {
    return systems_.Get<S>();
  }
  EngineSystems& systems() { return systems_; }

  const Options& options() const { return options_; }
  Lifecycle& lifecycle() { return lifecycle_; }
  SceneManager& scenes() { return scenes_; }
  RoutineRunner& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }
  EngineContext& context() { return context_; }

 private:
  static Engine* current_;
  // First: current before any other part is made, gone after the last.
  EngineContext context_;
  Options options_;
  RoutineRunner routines_;
  DelayedCalls delayedCalls_;
  Lifecycle lifecycle_;
  SceneManager scenes_;
  EngineSystems systems_;
  bool applicationPaused_ = false;
};

}  // namespace engine
