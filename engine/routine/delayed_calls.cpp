/*
 * Keeps named calls in due order and runs those whose time has come. Schedule inserts into calls_;
 * Tick moves the due ones from its front into due_ and runs them there, so a running method can
 * schedule or cancel without disturbing the walk. Cancelling and IsPending therefore look at both
 * lists.
 */
#include "engine/routine/delayed_calls.h"

#include <algorithm>

#include "engine/core/headroom.h"

#include "engine/scene/component.h"

namespace engine {

void DelayedCalls::Schedule(ObjectId owner, std::string_view method, double dueTime) {
  Call call{dueTime, nextOrder_++, owner, std::string(method)};
  // Orders only grow, so a call with an equal due time lands after those already there, and ties
  // run in scheduling order.
  auto at = std::upper_bound(calls_.begin(), calls_.end(), call, [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  calls_.insert(at, std::move(call));
  KeepRoomFor(due_, calls_.capacity());
}

void DelayedCalls::KeepHeadroom() {
  engine::KeepHeadroom(calls_);
  KeepRoomFor(due_, calls_.capacity());
}

void DelayedCalls::CancelAllOf(ObjectId owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == owner; });
  // Calls of this tick still to run are marked, not erased: Tick is walking them.
  for (Call& c : due_) {
    if (c.owner == owner) c.done = true;
  }
}

void DelayedCalls::CancelOf(ObjectId owner, std::string_view method) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == owner && c.method == method; });
  for (Call& c : due_) {
    if (c.owner == owner && c.method == method) c.done = true;
  }
}

bool DelayedCalls::IsPending(ObjectId owner, std::string_view method) const {
  auto match = [&](const Call& c) { return !c.done && c.owner == owner && c.method == method; };
  return std::any_of(calls_.begin(), calls_.end(), match) || std::any_of(due_.begin(), due_.end(), match);
}

void DelayedCalls::Tick(double gameTime) {
  // With calls due at 3, 5 and 5.5, a tick at 5 takes two.
  size_t n = 0;
  while (n < calls_.size() && calls_[n].due <= gameTime) ++n;
  if (n == 0) return;
  due_.clear();
  std::move(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(n), std::back_inserter(due_));
  calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(n));
  // By index: a call may schedule more (into calls_) or cancel others (marked here).
  for (size_t i = 0; i < due_.size(); ++i) {
    if (due_[i].done) continue;
    // Marked before it runs, so that inside its own method IsPending no longer counts this call,
    // only a newly scheduled one.
    due_[i].done = true;
    auto* component = dynamic_cast<Component*>(FindLiveObject(due_[i].owner));
    if (component != nullptr) component->CallMethod(due_[i].method);
  }
  due_.clear();
}

}  // namespace engine
