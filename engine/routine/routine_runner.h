// Runs every timed routine of an engine. Owns the coroutine frames; each belongs
// to the component that started it. Ticked once per frame by the frame loop.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/object.h"

namespace engine {

class RoutineRunner {
 public:
  RoutineRunner();
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the first step at once; returns a handle (stale when it already ended).
  RoutineHandle Start(ObjectId owner, Routine routine);
  // Stops a routine; a finished or unknown one is ignored.
  void Stop(RoutineHandle handle);
  void StopAllOf(ObjectId owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const { return live_; }

  // Called at the start of each frame; waits filed in this frame end no sooner
  // than the next one.
  void BeginFrame(uint64_t frame, double gameTime, double realTime);
  // Resumes every routine whose wait is over.
  void Tick(double gameTime, double realTime);
  // A loading point: room for twice the routines made so far.
  void KeepHeadroom();

 private:
  struct Entry {
    Routine::Handle handle;
    ObjectId owner;
    uint32_t generation = 0;
    uint32_t nextFree = 0;
    bool running = false;      // inside its own step now
    bool stopAsked = false;    // stopped while running; freed when it yields
  };
  struct Timer {
    double wake;
    uint64_t order;  // keeps timers of equal wake time in start order
    uint32_t slot;
    uint32_t generation;
    uint64_t frame;
    bool operator>(const Timer& o) const { return wake != o.wake ? wake > o.wake : order > o.order; }
  };
  struct Waiting {
    uint32_t slot;
    uint32_t generation;
    uint64_t frame;
  };

  bool Valid(uint32_t slot, uint32_t generation) const;
  void Resume(uint32_t slot);
  void File(uint32_t slot);
  void Free(uint32_t slot);
  void FitListsToEntries();  // room in the lists of waits for every routine

  std::vector<Entry> entries_;
  uint32_t firstFree_ = 0;
  size_t live_ = 0;
  uint64_t timerOrder_ = 0;
  std::vector<Timer> gameTimers_;   // min-heap
  std::vector<Timer> realTimers_;   // min-heap
  std::vector<Timer> stagedTimers_;  // due but filed this frame
  std::vector<Waiting> nextFrame_;
  std::vector<Waiting> conditions_;
  std::vector<Waiting> scratch_;
  uint64_t frame_ = 0;
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
};

}  // namespace engine
