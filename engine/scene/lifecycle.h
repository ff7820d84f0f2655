// The bookkeeping behind scene objects and the component life cycle: which
// components are awake, enabled and started, the per-frame lists the frame loop
// walks, and the destroy queue emptied at the end of each frame.
//
// Changing the tree during a frame is allowed: lists are walked by index up to
// the length they had when the walk began, so what is enabled during a frame
// takes part from the next one. Walks over children go by the ids the children
// had when the walk began, so a callback that re-parents, adds or destroys
// objects neither skips nor repeats a sibling.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class Component;
class GameObject;
class RoutineRunner;
class DelayedCalls;
class Scene;

class Lifecycle {
 public:
  Lifecycle(RoutineRunner& routines, DelayedCalls& delayedCalls);
  ~Lifecycle();
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  // The life cycle of the running engine.
  static Lifecycle& Current();
  static bool HasCurrent() { return current_ != nullptr; }
  void MakeCurrent() { current_ = this; }

  // Tree changes (called through GameObject, Transform and Component).
  GameObject* CreateObject(std::string name, GameObject* parent, Scene* scene);
  Component* Attach(GameObject* object, std::unique_ptr<Component> component, uint8_t callbacks);
  static void Reparent(GameObject* object, GameObject* parent, bool worldPositionStays);
  void MoveToScene(GameObject* root, Scene* scene);
  void SetActive(GameObject* object, bool active);
  void SetEnabled(Component* component, bool enabled);
  void RequestDestroy(Object* object);
  // Objects built dormant (templates, scene loads) wake up together.
  void SetDormant(GameObject* object, bool dormant);
  void RefreshRoots(Scene& scene);

  // Frame phases, called by the frame loop in its order.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void RunGui();
  void FlushDestroys();

  void BroadcastPause(Scene& scene, bool paused);
  void BroadcastQuit(Scene& scene);
  // Destroys a whole scene's objects at once (unloading, engine shutdown).
  void DestroySceneObjects(Scene& scene);

  // A loading point: room in the component lists for twice what they
  // hold, and for the whole tree in the destroy flush (the next level's first
  // frame frees what a rebuild replaced).
  void KeepHeadroom();

  RoutineRunner& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }
  size_t updateCount() const { return updates_.items.size(); }

 private:
  struct CallbackList {
    std::vector<Component*> items;
    bool holes = false;
  };

  void Refresh(GameObject* object, bool parentActive);
  void Enable(Component* c);
  void Disable(Component* c);
  void Add(CallbackList& list, Component* c, int32_t& slot);
  void Remove(CallbackList& list, int32_t& slot);
  void Compact(CallbackList& list, int32_t Component::* slot);
  void DestroyObjectNow(GameObject* object);
  // Frees every object torn down by this flush, with one pass over each list
  // of siblings they leave, so freeing n siblings costs O(n), not O(n^2).
  void FreeTornDown();
  void DestroyComponentNow(Component* component);
  void TearDown(GameObject* object);  // OnDisable and OnDestroy of a subtree
  bool ParentActive(const GameObject* object) const;

  static Lifecycle* current_;
  RoutineRunner& routines_;
  DelayedCalls& delayedCalls_;
  std::vector<ObjectId> startQueue_;
  std::vector<ObjectId> starting_;
  CallbackList updates_;
  CallbackList lateUpdates_;
  CallbackList guis_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<ObjectId> tornDown_;  // objects of this flush, torn down, still in the tree
  std::vector<OwnedList<GameObject>*> siblingLists_;  // lists they leave
  OwnedList<GameObject> freeing_;
  // Ids of the children being walked, as a stack shared by nested walks (kept
  // for its capacity, so walks allocate nothing once warm).
  std::vector<ObjectId> walkIds_;
  bool walking_ = false;
};

}  // namespace engine
