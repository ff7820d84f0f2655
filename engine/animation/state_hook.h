// State-exit hooks: behaviour that content attaches to states by name, run when
// a state carrying them is left (by a transition or by Play). The engine knows
// only this interface; the game registers its hook types by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animator_state_info.h"

namespace engine {

class AnimationStateMachine;

class StateHook {
 public:
  virtual ~StateHook() = default;
  // `stateInfo` is the state being left, as it was at that moment. The hook may
  // set parameters of `animator`; it may not Play (that is refused and logged).
  virtual void OnStateExit(AnimationStateMachine& animator, const AnimatorStateInfo& stateInfo, int layerIndex) = 0;
};

// Hook types by name. Each machine makes its own hook instances from the
// factories when it is built, one per attachment, and owns them.
class StateHookRegistry {
 public:
  using Factory = std::function<std::unique_ptr<StateHook>()>;

  // The registry of the run, filled by the game at start-up; Animator components use it.
  static StateHookRegistry& Shared();

  // Returns false (and logs) when the name is empty or already taken.
  bool Register(std::string name, Factory factory);
  template <class T>
  bool Register(std::string name) {
    return Register(std::move(name), [] { return std::make_unique<T>(); });
  }
  void Unregister(std::string_view name);

  bool Contains(std::string_view name) const;
  // A new hook of that type, or nullptr for an unknown name.
  std::unique_ptr<StateHook> Create(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, Factory>> factories_;
};

}  // namespace engine
