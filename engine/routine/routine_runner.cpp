/*
 * Resumes coroutines when their waits end. Start puts a frame into a slot of entries_ and runs its
 * first step; after each step Resume either frees the slot or has File put the wait into the list
 * for its kind. Tick goes through next-frame waits, then game and real timers, then conditions.
 * Waits name a slot and generation, so stopping a routine leaves its wait in the list, to be
 * dropped when Tick reaches it.
 */
#include "engine/routine/routine_runner.h"

#include <algorithm>
#include <functional>

#include "engine/core/headroom.h"

namespace engine {
namespace {
// The standard heap functions put the largest element in front; reversing the comparison brings
// the earliest wake there.
constexpr auto kHeapOrder = std::greater<>{};
}

// Slot 0 is a placeholder, because 0 means "no routine" in a handle and "no free slot" in
// firstFree_.
RoutineRunner::RoutineRunner() { entries_.push_back({}); }

RoutineRunner::~RoutineRunner() {
  for (Entry& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

bool RoutineRunner::Valid(uint32_t slot, uint32_t generation) const {
  return slot != 0 && slot < entries_.size() && entries_[slot].generation == generation &&
         entries_[slot].handle && !entries_[slot].stopAsked;
}

RoutineHandle RoutineRunner::Start(ObjectId owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  uint32_t slot;
  if (firstFree_ != 0) {
    slot = firstFree_;
    firstFree_ = entries_[slot].nextFree;
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.push_back({});
    FitListsToEntries();
  }
  Entry& e = entries_[slot];
  e.handle = handle;
  e.owner = owner;
  // A reused slot gets a new number: if slot 3 goes from generation 1 to 2, old handles and
  // leftover waits with 1 no longer match.
  e.generation += 1;
  e.nextFree = 0;
  e.running = false;
  e.stopAsked = false;
  ++live_;
  // Copied before the first step, which may grow entries_ and leave `e` dangling.
  RoutineHandle result{slot, e.generation};
  Resume(slot);
  return Valid(result.slot, result.generation) ? result : RoutineHandle{};
}

void RoutineRunner::Resume(uint32_t slot) {
  // While this is set, Free only records the request, since a coroutine frame must not be
  // destroyed during its own step. It is cleared again before Free is called below, or the slot
  // would never be released.
  entries_[slot].running = true;
  entries_[slot].handle.resume();  // may start or stop other routines; entries_ may grow
  Entry& e = entries_[slot];
  e.running = false;
  if (e.stopAsked || e.handle.done()) {
    Free(slot);
    return;
  }
  File(slot);
}

void RoutineRunner::File(uint32_t slot) {
  Entry& e = entries_[slot];
  auto& promise = e.handle.promise();
  Waiting w{slot, e.generation, frame_};
  switch (promise.waitKind) {
    case WaitKind::Seconds:
    case WaitKind::RealSeconds: {
      bool real = promise.waitKind == WaitKind::RealSeconds;
      // Counts from the current time, not from the wake time that just passed: a 0.5 second wait
      // due at 10.5 but resumed at 10.6 is followed by one due at 11.1.
      Timer t{(real ? realTime_ : gameTime_) + promise.waitValue, timerOrder_++, slot, e.generation, frame_};
      auto& heap = real ? realTimers_ : gameTimers_;
      heap.push_back(t);
      std::push_heap(heap.begin(), heap.end(), kHeapOrder);
      break;
    }
    case WaitKind::Until:
      conditions_.push_back(w);
      break;
    case WaitKind::NextFrame:
    case WaitKind::None:
      nextFrame_.push_back(w);
      break;
  }
}

void RoutineRunner::KeepHeadroom() {
  engine::KeepHeadroom(entries_);
  FitListsToEntries();
}

// A routine waits on one thing at a time: each list of waits has room for all.
void RoutineRunner::FitListsToEntries() {
  const size_t room = entries_.capacity();
  for (auto* timers : {&gameTimers_, &realTimers_, &stagedTimers_}) KeepRoomFor(*timers, room);
  for (auto* waits : {&nextFrame_, &conditions_, &scratch_}) KeepRoomFor(*waits, room);
}

void RoutineRunner::Free(uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.running) {
    e.stopAsked = true;
    return;
  }
  if (e.handle) {
    Routine::Handle h = e.handle;
    // The entry is emptied before the frame is destroyed, so destructors that call back into the
    // runner find this routine already stopped. The slot joins the free list only afterwards, and
    // is looked up again because entries_ may have grown.
    e.handle = {};
    --live_;
    h.destroy();  // destructors of the routine's locals run here
  }
  Entry& again = entries_[slot];
  again.stopAsked = false;
  again.nextFree = firstFree_;
  firstFree_ = slot;
}

void RoutineRunner::Stop(RoutineHandle handle) {
  if (!Valid(handle.slot, handle.generation)) return;
  Free(handle.slot);
}

void RoutineRunner::StopAllOf(ObjectId owner) {
  // Goes by index because destructors run by Free may start routines and grow entries_.
  for (uint32_t slot = 1; slot < entries_.size(); ++slot) {
    Entry& e = entries_[slot];
    if (e.handle && !e.stopAsked && e.owner == owner) Free(slot);
  }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const { return Valid(handle.slot, handle.generation); }

void RoutineRunner::BeginFrame(uint64_t frame, double gameTime, double realTime) {
  frame_ = frame;
  gameTime_ = gameTime;
  realTime_ = realTime;
}

void RoutineRunner::Tick(double gameTime, double realTime) {
  gameTime_ = gameTime;
  realTime_ = realTime;

  // By index, with a copy: a resumed routine may start others, and a growing
  // table makes room in these lists.
  scratch_.swap(nextFrame_);
  for (size_t i = 0; i < scratch_.size(); ++i) {
    const Waiting w = scratch_[i];
    if (!Valid(w.slot, w.generation)) continue;
    if (w.frame == frame_) {
      nextFrame_.push_back(w);  // asked for in this very frame
    } else {
      Resume(w.slot);
    }
  }
  scratch_.clear();

  auto drain = [this](std::vector<Timer>& heap, double now) {
    while (!heap.empty() && heap.front().wake <= now) {
      std::pop_heap(heap.begin(), heap.end(), kHeapOrder);
      Timer t = heap.back();
      heap.pop_back();
      if (!Valid(t.slot, t.generation)) continue;
      // A timer filed in this frame can already be due, as with a wait of 0 seconds. Putting it
      // straight back would make this loop meet it again without end, so it is set aside until the
      // loop is over.
      if (t.frame == frame_) {
        stagedTimers_.push_back(t);
      } else {
        Resume(t.slot);
      }
    }
    for (const Timer& t : stagedTimers_) {
      heap.push_back(t);
      std::push_heap(heap.begin(), heap.end(), kHeapOrder);
    }
    stagedTimers_.clear();
  };
  drain(gameTimers_, gameTime);
  drain(realTimers_, realTime);

  scratch_.swap(conditions_);
  for (size_t i = 0; i < scratch_.size(); ++i) {
    const Waiting w = scratch_[i];
    if (!Valid(w.slot, w.generation)) continue;
    auto& promise = entries_[w.slot].handle.promise();
    // A condition is not tested in the frame that filed it, and an empty one counts as met.
    // Validity is checked again afterwards because the condition is outside code that may stop
    // routines.
    if (w.frame == frame_ || (promise.condition && !promise.condition())) {
      conditions_.push_back(w);
    } else if (Valid(w.slot, w.generation)) {
      Resume(w.slot);
    }
  }
  scratch_.clear();
}

}  // namespace engine
