// Timed routines as C++20 coroutines.
//
//   Routine Blink(Light* light) {
//     for (;;) { light->Toggle(); co_await WaitForSeconds{0.5f}; }
//   }
//   handle = component->StartCoroutine(Blink(light));
//
// A routine runs its first step inside StartCoroutine, up to its first wait.
// The engine's RoutineRunner owns the coroutine frame on behalf of the component
// that started it; stopping a routine destroys its frame, so destructors of its
// locals run. A routine ends when its component's object is destroyed or
// deactivated.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/block_pool.h"

namespace engine {

// Waits a routine can make. Seconds are scaled game time unless "Realtime".
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, Until };

class Routine {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double waitValue = 0.0;
    std::function<bool()> condition;

    // Routines start and end all through play: their frames come back from free lists.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct Suspend {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Suspend await_transform(WaitForSeconds w) {
      waitKind = WaitKind::Seconds;
      waitValue = w.seconds;
      return {};
    }
    Suspend await_transform(WaitForSecondsRealtime w) {
      waitKind = WaitKind::RealSeconds;
      waitValue = w.seconds;
      return {};
    }
    Suspend await_transform(NextFrame) {
      waitKind = WaitKind::NextFrame;
      return {};
    }
    Suspend await_transform(WaitUntil w) {
      waitKind = WaitKind::Until;
      condition = std::move(w.condition);
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the frame over to the runner.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// A weak handle to a started routine; stale once the routine ended or stopped.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return slot != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace engine
