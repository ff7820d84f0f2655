#include "engine/scene/object.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/core/engine_context.h"
#include "engine/core/headroom.h"

namespace engine {
namespace {

// Slot table of every live object of the run. Freed slots keep their
// generation, which the next owner of the slot raises, so stale ids never match
// again. The free slots are a stack beside the table, so that making an object
// does not first read a cold slot to find the next free one.
struct ObjectTable {
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots{Slot{}};  // slot 0 means none
  std::vector<uint32_t> freeSlots;  // room for the whole table, so freeing never grows it
  size_t live = 0;
};

ObjectTable& Table() { return EngineContext::CurrentState<ObjectTable>(); }

// The highest generation given out in the process: a new run's slots start
// above it, so a Ref kept from an earlier run never names an object of a
// later one.
uint32_t gHighestGeneration = 0;

}  // namespace

Object::Object() {
  ObjectTable& t = Table();
  uint32_t index;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({nullptr, gHighestGeneration});
    KeepRoomFor(t.freeSlots, t.slots.capacity());
  }
  ObjectTable::Slot& slot = t.slots[index];
  slot.object = this;
  slot.generation += 1;
  gHighestGeneration = std::max(gHighestGeneration, slot.generation);
  id_ = {index, slot.generation};
  ++t.live;
}

Object::~Object() {
  ObjectTable& t = Table();
  assert(id_.index < t.slots.size() && t.slots[id_.index].object == this &&
         "an object outlived the engine it was made in");
  ObjectTable::Slot& slot = t.slots[id_.index];
  slot.object = nullptr;
  t.freeSlots.push_back(id_.index);
  --t.live;
}

Object* FindLiveObject(ObjectId id) {
  if (id.index == 0) return nullptr;
  const ObjectTable& t = Table();
  if (id.index >= t.slots.size()) return nullptr;
  const ObjectTable::Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

size_t LiveObjectCount() { return Table().live; }

void KeepObjectHeadroom() {
  ObjectTable& t = Table();
  KeepHeadroom(t.slots);
  KeepRoomFor(t.freeSlots, t.slots.capacity());
}

}  // namespace engine
