// A callback tied to the object it calls: a member of the object runs while
// the object lives, and nothing once it is gone. For one-shot callbacks handed
// to something that may outlive the object (an ad's reward, a popup's answer,
// the end of another object's animation); an event's listener is kept by a
// connection of the listening component instead (engine/core/event.h), a
// tween's by its target, a routine's by its component.
//
// Bound arguments come first, then the caller's:
//   ads->ShowSkipRewardAds(engine::WeakCall(this, &Panel::Rewarded));
//   item->Open(frames, rate, engine::WeakCall(this, &Panel::OpeningComplete, index));
#pragma once

#include <utility>

#include "engine/scene/object.h"

namespace engine {

template <class T, class Method, class... Bound>
auto WeakCall(T* owner, Method method, Bound... bound) {
  return [ref = Ref<T>(owner), method, bound...](auto&&... args) {
    if (T* object = ref.get()) (object->*method)(bound..., std::forward<decltype(args)>(args)...);
  };
}

}  // namespace engine
