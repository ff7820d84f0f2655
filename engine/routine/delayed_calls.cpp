#include "engine/routine/delayed_calls.h"

#include <algorithm>

#include "engine/scene/component.h"

namespace engine {

void DelayedCalls::Schedule(ObjectId owner, std::string_view method, double dueTime) {
  Call call{dueTime, nextOrder_++, owner, std::string(method)};
  auto at = std::upper_bound(calls_.begin(), calls_.end(), call, [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  calls_.insert(at, std::move(call));
}

void DelayedCalls::CancelAllOf(ObjectId owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == owner; });
}

void DelayedCalls::CancelOf(ObjectId owner, std::string_view method) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == owner && c.method == method; });
}

bool DelayedCalls::IsPending(ObjectId owner, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.owner == owner && c.method == method; });
}

void DelayedCalls::Tick(double gameTime) {
  size_t n = 0;
  while (n < calls_.size() && calls_[n].due <= gameTime) ++n;
  if (n == 0) return;
  due_.clear();
  std::move(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(n), std::back_inserter(due_));
  calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(n));
  for (Call& call : due_) {
    auto* component = dynamic_cast<Component*>(FindLiveObject(call.owner));
    if (component != nullptr) component->CallMethod(call.method);
  }
  due_.clear();
}

}  // namespace engine
