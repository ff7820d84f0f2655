/*
 * Gives components their shortcuts to the owning object, their routines and their delayed calls.
 * Routines and calls are handed to the current Lifecycle under the component's id, not its
 * address. The methods themselves stay in methods_, where CallMethod finds them by name when a
 * call falls due.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/routine/delayed_calls.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/transform.h"

namespace engine {

Component::~Component() = default;

// Needs gameObject_, which is still null while the component's constructor runs.
Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) { Lifecycle::Current().SetEnabled(this, enabled); }

RoutineHandle Component::StartCoroutine(Routine routine) {
  // Only the object's state counts, so a disabled component on an active object may start
  // routines. A refused routine is destroyed without running its first step.
  if (!gameObject_->activeInHierarchy()) {
    Log::Warning("StartCoroutine on " + gameObject_->name() +
                 ", which is inactive: activate the object before starting a routine");
    return {};
  }
  // Raised before Start, because the first step runs inside it and may call StopAllCoroutines,
  // which sets the count to 0. A routine that ends does not lower it here.
  ++routineCount_;
  return Lifecycle::Current().routines().Start(Id(), std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { Lifecycle::Current().routines().Stop(handle); }

void Component::StopAllCoroutines() {
  Lifecycle::Current().routines().StopAllOf(Id());
  routineCount_ = 0;
}

bool Component::IsRunning(RoutineHandle handle) const { return Lifecycle::Current().routines().IsRunning(handle); }

void Component::RegisterMethod(std::string name, std::function<void()> method) {
  // Registering a known name replaces its function, so names stay unique and calls already
  // scheduled run the new one.
  for (auto& [known, fn] : methods_) {
    if (known == name) {
      fn = std::move(method);
      return;
    }
  }
  methods_.emplace_back(std::move(name), std::move(method));
}

void Component::Invoke(std::string_view method, float delaySeconds) {
  bool known = std::any_of(methods_.begin(), methods_.end(), [&](const auto& m) { return m.first == method; });
  if (!known) {
    Log::Error("Invoke of '" + std::string(method) + "' on " + gameObject_->name() +
               ": no such method is registered; call RegisterMethod first");
    return;
  }
  // At game time 12 a delay of 1.5 gives 13.5. Repeated calls add up; none replaces an earlier
  // one.
  Lifecycle::Current().delayedCalls().Schedule(Id(), method, Time::GameTime() + delaySeconds);
}

void Component::CancelInvoke() { Lifecycle::Current().delayedCalls().CancelAllOf(Id()); }
void Component::CancelInvoke(std::string_view method) { Lifecycle::Current().delayedCalls().CancelOf(Id(), method); }
bool Component::IsInvoking(std::string_view method) const {
  return Lifecycle::Current().delayedCalls().IsPending(Id(), method);
}

void Component::CallMethod(std::string_view method) {
  for (auto& [known, fn] : methods_) {
    if (known == method) {
      fn();
      return;
    }
  }
}

void Component::CallMethodOf(ObjectId owner, std::string_view method) {
  if (auto* component = dynamic_cast<Component*>(FindLiveObject(owner))) component->CallMethod(method);
}

}  // namespace engine
