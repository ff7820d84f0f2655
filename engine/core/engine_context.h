// The state of one run. Every module keeps what lasts a run (clocks, the screen
// size, the object table, caches, lists of enabled cameras ...) in a state
// struct of its own, and finds it here: `EngineContext::CurrentState<S>()`
// makes S in the current context on first use, and the context destroys its
// states when it goes, in the reverse order of their making.
//
// Ownership: the `engine::Engine` owns the context of its run (its first
// member: current from the engine's first step of making to the last of its
// destruction), so a new engine starts from a clean state and nothing of a run
// outlives it. Outside any engine (tools that only read content, tests of
// plain functions) a standby context of the process serves. Main thread only.
//
// What stays process-wide lives in its own module: type registries, the log's
// sinks, platform services a test replaces, the block pool's memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/core/block_pool.h"

namespace engine {

class EngineContext {
 public:
  // Made current; the one current before comes back when it goes.
  EngineContext();
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  // The running engine's context, else the standby one.
  static EngineContext& Current() { return current_ != nullptr ? *current_ : Standby(); }

  // The current context's state of type S: Current().Get<S>(), remembered per
  // type until the current context changes or loses a state. Every Ref lookup
  // and static front door (Time::DeltaTime() ...) comes through here.
  template <class S>
  static S& CurrentState();

  // This context's state of type S, made (value-initialised) on first use.
  // States come from the block pool: one first asked for in play (a manager
  // looked up when a level ends) allocates nothing once the pool has room.
  template <class S>
  S& Get();
  // A loading point: room in the lists of states for every state type known
  // and a few more.
  void KeepHeadroom();

 private:
  struct StandbyTag {};
  explicit EngineContext(StandbyTag) {}

  struct Slot {
    void* state = nullptr;
    void (*destroy)(void*) = nullptr;
  };
  static EngineContext& Standby();
  static size_t NextIndex();
  static size_t& TypesKnown();  // state types given an index so far
  // A dense index per state type, given on the type's first use.
  template <class S>
  static inline size_t indexPlusOne_ = 0;
  template <class S>
  static size_t IndexOf() {
    if (indexPlusOne_<S> == 0) indexPlusOne_<S> = NextIndex() + 1;
    return indexPlusOne_<S> - 1;
  }
  // The current context's S, valid while `epoch` is `epoch_`.
  template <class S>
  struct Remembered {
    static inline S* state = nullptr;
    static inline uint64_t epoch = 0;
  };
  // Moves on whenever the current context changes or one of its states goes,
  // which forgets every remembered state at once.
  static void Forget() { ++epoch_; }
  // The lookup behind CurrentState, out of line so that the remembered answer stays a few instructions.
  template <class S>
  [[gnu::noinline]] static S& Remember();
  void Adopt(size_t index, void* state, void (*destroy)(void*));

  std::vector<Slot> slots_;   // by state type
  std::vector<size_t> made_;  // state types in the order made
  EngineContext* previous_ = nullptr;
  static EngineContext* current_;
  static inline uint64_t epoch_ = 1;
};

template <class S>
S& EngineContext::CurrentState() {
  if (Remembered<S>::epoch == epoch_) [[likely]]
    return *Remembered<S>::state;
  return Remember<S>();
}

template <class S>
S& EngineContext::Remember() {
  S& state = Current().Get<S>();
  Remembered<S>::state = &state;
  Remembered<S>::epoch = epoch_;
  return state;
}

template <class S>
S& EngineContext::Get() {
  const size_t index = IndexOf<S>();
  if (index < slots_.size() && slots_[index].state != nullptr) return *static_cast<S*>(slots_[index].state);
  static_assert(alignof(S) <= alignof(std::max_align_t), "the block pool's blocks are aligned for max_align_t");
  S* state = new (BlockPool::Allocate(sizeof(S))) S();
  Adopt(index, state, [](void* p) {
    static_cast<S*>(p)->~S();
    BlockPool::Free(p, sizeof(S));
  });
  return *state;
}

}  // namespace engine
