#include "engine/core/engine_context.h"

#include "engine/core/headroom.h"

namespace engine {

EngineContext* EngineContext::current_ = nullptr;

EngineContext::EngineContext() : previous_(current_) {
  current_ = this;
  Forget();
}

EngineContext::~EngineContext() {
  // States go while this context is current: a state's destructor may reach
  // others (a staging scene frees objects of the object table); one it makes
  // anew meanwhile goes too.
  EngineContext* was = current_;
  current_ = this;
  Forget();
  while (!made_.empty()) {
    const size_t index = made_.back();
    made_.pop_back();
    Slot slot = slots_[index];
    slots_[index] = Slot{};
    Forget();
    slot.destroy(slot.state);
  }
  current_ = was == this ? previous_ : was;
  Forget();
}

EngineContext& EngineContext::Standby() {
  static EngineContext standby{StandbyTag{}};
  return standby;
}

size_t& EngineContext::TypesKnown() {
  static size_t known = 0;
  return known;
}

size_t EngineContext::NextIndex() { return TypesKnown()++; }

void EngineContext::KeepHeadroom() {
  constexpr size_t kMore = 16;
  KeepRoomFor(slots_, TypesKnown() + kMore);
  KeepRoomFor(made_, TypesKnown() + kMore);
}

void EngineContext::Adopt(size_t index, void* state, void (*destroy)(void*)) {
  if (index >= slots_.size()) slots_.resize(index + 1);
  slots_[index] = Slot{state, destroy};
  made_.push_back(index);
}

}  // namespace engine
