// Inside the tween system: what one pooled slot holds. Only the system and the
// handles read this; game code goes through tween.h and tweens.h.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/object.h"
#include "engine/tween/tween_system.h"

namespace engine {

// One step of a sequence: a nested tween or sequence, or a callback.
struct TweenSystem::Step {
  double start = 0.0;  // seconds from the start of the sequence's loop
  uint32_t child = 0;  // slot of the nested tween; 0 for a callback
  std::function<void()> callback;
  bool done = false;  // played to its end in this loop
};

struct TweenSystem::Record {
  // Tweens are made all through play: records come back from free lists.
  static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }

  // Not ended; Kill(true) asked while busy counts as ended for handles.
  bool Alive() const { return inUse && !ended && !completeAsked; }

  // Slot
  uint32_t generation = 0;  // raised each time the slot is taken
  uint32_t nextFree = 0;
  bool inUse = false;
  bool listed = false;  // in the frame walk's list

  // State
  bool isSequence = false;
  bool ended = false;          // completed, killed or lost its target: handles are stale
  bool started = false;        // has played (start values read; a sequence is closed to new steps)
  bool paused = false;
  bool unscaled = false;
  bool busy = false;           // a sequence playing its steps right now
  bool completeAsked = false;  // Kill(true) while busy, or while completing
  uint32_t parent = 0;         // slot of the sequence that plays it; 0: the system plays it

  // Timing
  float delay = 0.0f;
  double duration = 0.0;  // of one loop
  int loops = 1;          // -1: without end
  int loop = 0;           // loops played to the end
  double elapsed = 0.0;   // seconds played, the delay included
  ObjectId target;        // none: bound to nothing
  std::function<void()> onComplete;

  // Tween: the property, its values (as many components as it has)
  Ease ease = kDefaultEase;
  Property property = Property::Custom;
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  std::function<float()> getter;
  std::function<void(float)> setter;

  // Sequence: steps sorted by start time, equal starts in the order added;
  // groupStart is where Join puts the next step.
  std::vector<Step, PoolAllocator<Step>> steps;  // storage from free lists: sequences come and go
  double groupStart = 0.0;
};

}  // namespace engine
