// The systems of other modules (trigger volumes, input, UI, tweens, sound,
// drawing, sample ads) that the engine runs at points of its frame, and the
// list that owns them. A module reaches its system through
// EngineSystems::Current() without knowing the engine that owns the list.
#pragma once

#include <cassert>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Points of the frame at which systems run (see Engine::Frame).
enum class FramePhase { Triggers, Input, Tweens, Render, EndOfFrame, Count };

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnPhase(FramePhase phase) = 0;
  // The application was paused or resumed (before the components hear of it).
  virtual void OnApplicationPause(bool /*paused*/) {}
  // A loading point (see Engine::KeepHeadroom): room now for what play adds.
  virtual void KeepHeadroom() {}
};

// The systems of one run, owned here and destroyed with it; within a phase they
// run in the order they were added. The list made in a run's context (the
// engine's member) is that run's list.
class EngineSystems {
 public:
  EngineSystems();
  ~EngineSystems();
  EngineSystems(const EngineSystems&) = delete;
  EngineSystems& operator=(const EngineSystems&) = delete;

  // The list of the running engine.
  static EngineSystems& Current();

  template <class S, class... Args>
  S& Add(std::initializer_list<FramePhase> phases, Args&&... args);
  template <class S>
  S* Get() const;
  // The system of type S, added at `phases` on first use.
  template <class S>
  S& GetOrAdd(std::initializer_list<FramePhase> phases);

  void Run(FramePhase phase);
  // Every system hears of it; one added meanwhile hears of the next change.
  void SendApplicationPause(bool paused);
  // A loading point: every system makes room for what play adds.
  void KeepHeadroom();
  // Destroys every system.
  void Clear();

 private:
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> phases_[static_cast<int>(FramePhase::Count)];
};

template <class S, class... Args>
S& EngineSystems::Add(std::initializer_list<FramePhase> phases, Args&&... args) {
  auto system = std::make_unique<S>(std::forward<Args>(args)...);
  S& ref = *system;
  for (FramePhase p : phases) phases_[static_cast<int>(p)].push_back(system.get());
  systems_.push_back(std::move(system));
  return ref;
}

template <class S>
S* EngineSystems::Get() const {
  for (const auto& s : systems_) {
    if (auto* found = dynamic_cast<S*>(s.get())) return found;
  }
  return nullptr;
}

template <class S>
S& EngineSystems::GetOrAdd(std::initializer_list<FramePhase> phases) {
  if (S* found = Get<S>()) return *found;
  return Add<S>(phases);
}

}  // namespace engine
