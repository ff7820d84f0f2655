// Fetching ahead of walks over many objects that are cold (a level torn down
// and freed after the next one was built): without it such a walk waits on
// memory at each object, then at each of its lists, then at each component.
// A walk asks for the object a few steps before it reaches it, for its lists
// a few steps later, once the object's line has come, and for its components
// after that, once the list has come. Only hints: nothing is read that the
// walk would not read, and a wrong guess costs a little bandwidth.
#pragma once

#include <cstddef>
#include <typeinfo>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace fetch_ahead {
inline constexpr size_t kObject = 8;  // steps ahead: the object itself
inline constexpr size_t kLists = 4;   // its lists of components and children
inline constexpr size_t kParts = 2;   // its components
}  // namespace fetch_ahead

inline void FetchLines(const void* p, size_t bytes) {
  const char* at = static_cast<const char*>(p);
  for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(at + offset);
}

// The object `at` gave, as a scene object (null for a component); only asked
// once its line has been fetched.
inline const GameObject* AsGameObject(const GameObject* o) { return o; }
inline const GameObject* AsGameObject(const Object* o) {
  // The class is final: comparing the type costs less than a dynamic_cast.
  if (o == nullptr) return nullptr;
  const Object& object = *o;
  return typeid(object) == typeid(GameObject) ? static_cast<const GameObject*>(o) : nullptr;
}

// At step i of a walk of n objects, where at(k) is the k-th object (or null).
template <class At>
void FetchAhead(const At& at, size_t i, size_t n) {
  if (i + fetch_ahead::kObject < n) {
    if (const Object* o = at(i + fetch_ahead::kObject)) FetchLines(o, sizeof(GameObject));
  }
  if (i + fetch_ahead::kLists < n) {
    if (const GameObject* o = AsGameObject(at(i + fetch_ahead::kLists))) {
      __builtin_prefetch(o->components().data());
      __builtin_prefetch(o->children().data());
    }
  }
  if (i + fetch_ahead::kParts < n) {
    if (const GameObject* o = AsGameObject(at(i + fetch_ahead::kParts))) {
      // Two lines of each: the fields a tear-down and a destructor touch.
      for (const auto& c : o->components()) FetchLines(c.get(), 128);
    }
  }
}

}  // namespace engine
