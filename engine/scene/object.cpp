#include "engine/scene/object.h"

#include <vector>

#include "engine/core/headroom.h"

namespace engine {
namespace {

// Slot table of every live object. Freed slots keep their generation, which the
// next owner of the slot raises, so stale ids never match again.
struct ObjectTable {
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
    uint32_t nextFree = 0;
  };
  std::vector<Slot> slots{Slot{}};  // slot 0 means none
  uint32_t firstFree = 0;
  size_t live = 0;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() {
  ObjectTable& t = Table();
  uint32_t index;
  if (t.firstFree != 0) {
    index = t.firstFree;
    t.firstFree = t.slots[index].nextFree;
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  ObjectTable::Slot& slot = t.slots[index];
  slot.object = this;
  slot.generation += 1;
  slot.nextFree = 0;
  id_ = {index, slot.generation};
  ++t.live;
}

Object::~Object() {
  ObjectTable& t = Table();
  ObjectTable::Slot& slot = t.slots[id_.index];
  slot.object = nullptr;
  slot.nextFree = t.firstFree;
  t.firstFree = id_.index;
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

void KeepObjectHeadroom() { KeepHeadroom(Table().slots); }

}  // namespace engine
