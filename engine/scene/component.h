// Components: the behaviour attached to scene objects.
//
// Life cycle of a component, in the order the engine calls it:
//   Awake        once, when the component is added to an object that is active in
//                the hierarchy, or when its object first becomes active
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first Update (in the frame after it was enabled)
//   Update       each frame
//   LateUpdate   each frame, after every Update, routine, delayed call and tween
//   OnTriggerEnter / OnTriggerExit   trigger reports, at the start of a frame
//   OnApplicationPause / OnApplicationQuit
//   OnGUI        immediate-mode draw, once per drawn frame
//   OnDisable    each time it stops being active and enabled
//   OnDestroy    once, when its object (or the component) is destroyed at the end
//                of a frame
// Routines of a component stop when its object is deactivated or destroyed;
// delayed calls are cancelled only when the component is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/routine/routine.h"
#include "engine/scene/object.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

// Which per-frame callbacks a component type overrides, so the frame loop only
// visits components that do work.
enum CallbackBits : uint8_t {
  kCallsUpdate = 1 << 0,
  kCallsLateUpdate = 1 << 1,
  kCallsGui = 1 << 2,
  kCallsStart = 1 << 3,
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Timed routines (see engine/routine/routine.h).
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  bool IsRunning(RoutineHandle handle) const;

  // Delayed calls by name: a component registers its callable methods once.
  void RegisterMethod(std::string name, std::function<void()> method);
  void Invoke(std::string_view method, float delaySeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;
  // Runs a registered method now; unknown names are logged once and ignored.
  void CallMethod(std::string_view method);
  // The same on the component of an id, if it still lives (how delayed calls run).
  static void CallMethodOf(ObjectId owner, std::string_view method);

  // Life cycle (see the list at the top of this file).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  uint8_t callbacks() const { return callbacks_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Lifecycle;

  GameObject* gameObject_ = nullptr;  // the owner; outlives the component
  uint8_t callbacks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;      // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;  // OnDestroy ran
  int32_t updateSlot_ = -1;
  int32_t lateSlot_ = -1;
  int32_t guiSlot_ = -1;
  uint32_t routineCount_ = 0;
  // From the block pool, like the component: one made in play registers its
  // methods without reaching the heap.
  using Method = std::pair<std::string, std::function<void()>>;
  std::vector<Method, PoolAllocator<Method>> methods_;
};

template <class T>
constexpr uint8_t CallbackBitsOf() {
  uint8_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) bits |= kCallsUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
    bits |= kCallsLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnGUI), decltype(&Component::OnGUI)>) bits |= kCallsGui;
  if constexpr (!std::is_same_v<decltype(&T::Start), decltype(&Component::Start)>) bits |= kCallsStart;
  return bits;
}

}  // namespace engine

#include "engine/scene/game_object.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
