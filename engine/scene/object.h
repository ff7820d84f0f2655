// Object identity and weak references.
//
// Every scene object and component is an Object with an id into the slot table
// of its run (engine_context.h: objects live and die within one engine).
// A Ref<T> stores only that id: once the object is freed (destroying takes effect
// at the end of the frame) the slot's generation moves on and the Ref compares
// equal to nullptr. Nothing ever reaches freed memory through a Ref.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/block_pool.h"

namespace engine {

struct ObjectId {
  uint32_t index = 0;  // 0 is never used, so a default id is "none"
  uint32_t generation = 0;
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // Scene objects and components are made and freed all through play: their
  // storage comes back from free lists (engine/core/block_pool.h).
  static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }

  ObjectId Id() const { return id_; }
  // Destroy was asked for; the object is still alive until the frame ends.
  bool IsDestroyRequested() const { return destroyRequested_; }

 protected:
  Object();

 private:
  friend class Lifecycle;
  ObjectId id_;
  bool destroyRequested_ = false;
};

// A list of owned objects (children, roots, components) whose storage comes
// back from the block pool.
template <class T>
using OwnedList = std::vector<std::unique_ptr<T>, PoolAllocator<std::unique_ptr<T>>>;

// The live object of an id, or nullptr once it has been freed.
Object* FindLiveObject(ObjectId id);
// Number of live objects (tests and leak checks).
size_t LiveObjectCount();
// A loading point: room in the slot table for twice the most objects alive so far.
void KeepObjectHeadroom();

// A weak reference that tests for none. Copyable; never owns.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? object->Id() : ObjectId{}) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return static_cast<T*>(FindLiveObject(id_)); }
  T* operator->() const {
    T* object = get();
    assert(object && "Ref used after its object was destroyed; test it against nullptr first");
    return object;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId Id() const { return id_; }

  friend bool operator==(const Ref& ref, std::nullptr_t) { return ref.get() == nullptr; }
  // Two references are equal when they name the same live object, or both none.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  ObjectId id_;
};

}  // namespace engine
