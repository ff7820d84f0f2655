/*
 * Carries components from Awake to OnDestroy as the tree around them changes. Most tree changes
 * end in Refresh, which recomputes whether an object is active and enables or disables its
 * components; that in turn fills or empties the callback lists and the start queue the frame
 * phases walk. Destroy requests wait in a queue until FlushDestroys tears the objects down and
 * then frees them. Queues and child walks hold ids, looked up again at each step, because a
 * callback may change the tree in between.
 */
#include "engine/scene/lifecycle.h"

#include <algorithm>
#include <cassert>

#include "engine/core/headroom.h"
#include "engine/core/log.h"
#include "engine/routine/delayed_calls.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/fetch_ahead.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"

namespace engine {

Lifecycle* Lifecycle::current_ = nullptr;

Lifecycle::Lifecycle(RoutineRunner& routines, DelayedCalls& delayedCalls)
    : routines_(routines), delayedCalls_(delayedCalls) {
  // Room for the destroys of a busy frame, so that play never grows these lists.
  tornDown_.reserve(512);
  siblingLists_.reserve(512);
  freeing_.reserve(512);
}

void Lifecycle::KeepHeadroom() {
  for (CallbackList* list : {&updates_, &lateUpdates_, &guis_}) engine::KeepHeadroom(list->items);
  // The two start lists trade places each frame: both need the room.
  engine::KeepHeadroom(startQueue_);
  KeepRoomFor(starting_, startQueue_.capacity());
  KeepRoomFor(startQueue_, starting_.capacity());
  engine::KeepHeadroom(destroyQueue_);
  // An upper bound for the three lists below: freePending_ lets an object into tornDown_ once, and
  // each torn-down object notes at most one list of siblings.
  const size_t live = LiveObjectCount();
  KeepRoomFor(tornDown_, live);
  KeepRoomFor(siblingLists_, live);
  KeepRoomFor(freeing_, live);
  // Tearing down an object walks ids of its children level by level, each
  // object once: never more than are alive, however many children one has.
  KeepRoomFor(walkIds_, live);
}

Lifecycle::~Lifecycle() {
  // Another life cycle may have been made current since; that one must stay.
  if (current_ == this) current_ = nullptr;
}

Lifecycle& Lifecycle::Current() {
  assert(current_ && "no engine is running; make an engine::Engine first");
  return *current_;
}

// [SECTION] Tree changes

GameObject* Lifecycle::CreateObject(std::string name, GameObject* parent, Scene* scene) {
  // The constructor is private and open to this class as a friend, which make_unique is not.
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* object = owned.get();
  auto transform = std::unique_ptr<Transform>(new Transform());
  object->transform_ = transform.get();
  transform->gameObject_ = object;
  // The transform has to be the first component: the loops elsewhere use i > 0 to leave it out of
  // OnDisable and OnDestroy.
  object->components_.push_back(std::move(transform));
  if (parent != nullptr) {
    object->parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    assert(scene != nullptr);
    object->scene_ = scene;
    scene->roots_.push_back(std::move(owned));
  }
  // Marked awake and live by hand, so no callback runs and the transform joins no callback list.
  object->transform_->awoken_ = true;
  object->transform_->live_ = true;
  // Needs parent_ or scene_ set above, since ParentActive reads them. Under an inactive parent or
  // in a scene that is not loaded, the object starts inactive.
  object->activeInHierarchy_ = ParentActive(object) && object->activeSelf_;
  return object;
}

// On an inactive object the component is only stored; Refresh wakes it once the object becomes
// active.
Component* Lifecycle::Attach(GameObject* object, std::unique_ptr<Component> component, uint8_t callbacks) {
  Component* c = component.get();
  c->gameObject_ = object;
  c->callbacks_ = callbacks;
  object->components_.push_back(std::move(component));
  if (object->activeInHierarchy_) {
    // Set before the call, so a Refresh caused by Awake itself does not wake the component a
    // second time.
    c->awoken_ = true;
    c->Awake();
    // Everything is checked again because Awake may have disabled the component, deactivated the
    // object or already led to Enable.
    if (c->enabled_ && !c->live_ && object->activeInHierarchy_ && !c->destroyed_) Enable(c);
  }
  return c;
}

// For a root the scene stands in for the parent: it counts as active once loaded.
bool Lifecycle::ParentActive(const GameObject* object) const {
  if (object->parent_ != nullptr) return object->parent_->activeInHierarchy_;
  return object->scene_ != nullptr && object->scene_->loaded_;
}

void Lifecycle::Reparent(GameObject* object, GameObject* parent, bool worldPositionStays) {
  // Only a real parent ends the call here. A root given no parent goes on and becomes the last of
  // its scene's roots.
  if (object->parent_ == parent && parent != nullptr) return;
  // A cycle would leave the climbs along parent_ without an end, so the new parent's ancestors are
  // checked before anything changes.
  for (GameObject* p = parent; p != nullptr; p = p->parent_) {
    if (p == object) {
      Log::Error("SetParent: an object cannot become a child of itself or of its own descendant; " +
                 object->name() + " keeps its parent");
      return;
    }
  }
  Transform* t = object->transform_;
  // Read while the object still hangs from its old parent, as the world placement depends on it.
  glm::vec3 worldPos = t->position();
  glm::quat worldRot = t->rotation();
  glm::vec3 worldScale = t->lossyScale();

  // Also looked up before the move: a child has no scene_ of its own, and needs one if it becomes
  // a root.
  Scene* scene = object->scene();
  std::unique_ptr<GameObject> owned;
  auto take = [&](OwnedList<GameObject>& from) {
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == object; });
    assert(it != from.end());
    // Ownership is taken out first, so erasing the emptied slot does not free the object.
    owned = std::move(*it);
    from.erase(it);
  };
  if (object->parent_ != nullptr) {
    take(object->parent_->children_);
  } else {
    take(object->scene_->roots_);
  }
  if (parent != nullptr) {
    object->parent_ = parent;
    object->scene_ = nullptr;
    parent->children_.push_back(std::move(owned));
  } else {
    object->parent_ = nullptr;
    object->scene_ = scene;
    scene->roots_.push_back(std::move(owned));
  }

  if (worldPositionStays) {
    Transform* p = parent ? parent->transform_ : nullptr;
    glm::vec3 parentScale = p ? p->lossyScale() : glm::vec3(1.0f);
    // A parent axis scaled to 0 is divided by 1 instead. World scale 6 under parent scale 2 gives
    // local 3; under parent scale 0 it gives local 6.
    glm::vec3 safe = glm::vec3(parentScale.x == 0 ? 1 : parentScale.x, parentScale.y == 0 ? 1 : parentScale.y,
                               parentScale.z == 0 ? 1 : parentScale.z);
    t->localScale_ = worldScale / safe;
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    t->localRotation_ = p ? glm::normalize(glm::inverse(p->rotation()) * worldRot) : worldRot;
    t->MarkDirty();
    t->localPosition_ = p ? p->InverseTransformPoint(worldPos) : worldPos;
  }
  t->MarkDirty();
  // This method is static and works with no life cycle current; then links and placement change
  // but no callbacks run.
  if (HasCurrent()) Current().Refresh(object, Current().ParentActive(object));
}

void Lifecycle::MoveToScene(GameObject* root, Scene* scene) {
  // A child is first made a root of its present scene, keeping its world placement, so that below
  // only lists of roots are involved.
  if (root->parent_ != nullptr) Reparent(root, nullptr, true);
  if (root->scene_ == scene) return;
  auto& from = root->scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == root; });
  auto owned = std::move(*it);
  from.erase(it);
  root->scene_ = scene;
  scene->roots_.push_back(std::move(owned));
  // The two scenes may differ in being loaded, which can switch the whole subtree on or off.
  Refresh(root, ParentActive(root));
}

void Lifecycle::SetActive(GameObject* object, bool active) {
  if (object->activeSelf_ == active) return;
  object->activeSelf_ = active;
  // Under an inactive parent only the flag changes: Refresh finds the object inactive before and
  // after, and stops.
  Refresh(object, ParentActive(object));
}

// On an inactive object this just records the wish; Refresh reads enabled_ when the object becomes
// active.
void Lifecycle::SetEnabled(Component* c, bool enabled) {
  if (c->enabled_ == enabled) return;
  c->enabled_ = enabled;
  if (enabled && c->gameObject_->activeInHierarchy_ && !c->live_ && !c->destroyed_) {
    Enable(c);
  } else if (!enabled && c->live_) {
    Disable(c);
  }
}

void Lifecycle::SetDormant(GameObject* object, bool dormant) {
  object->dormant_ = dormant;
  // While dormant_ is set Refresh treats the object as inactive, and its children with it;
  // clearing the flag wakes the subtree in one pass.
  Refresh(object, ParentActive(object));
}

void Lifecycle::RefreshRoots(Scene& scene) {
  // Awake may move a root under another one: walk the roots as they were.
  const size_t base = walkIds_.size();
  for (const auto& root : scene.roots_) walkIds_.push_back(root->Id());
  const size_t end = walkIds_.size();
  for (size_t k = base; k < end; ++k) {
    auto* root = static_cast<GameObject*>(FindLiveObject(walkIds_[k]));
    // A root that an earlier Awake moved under a parent or into another scene is left out.
    if (root != nullptr && root->scene_ == &scene && root->parent_ == nullptr) Refresh(root, ParentActive(root));
  }
  // Back to the length found on entry, so an outer walk sharing this stack finds its own ids
  // untouched.
  walkIds_.resize(base);
}

// May be repeated on an active object: components already awake and live are passed over, and only
// those lagging behind get their callbacks.
void Lifecycle::Refresh(GameObject* object, bool parentActive) {
  bool active = parentActive && object->activeSelf_ && !object->dormant_;
  bool was = object->activeInHierarchy_;
  object->activeInHierarchy_ = active;
  if (active) {
    // The size is read at each step because Awake or OnEnable may add components. If one
    // deactivates the object, the nested Refresh has done the switching off and this loop stops.
    for (size_t i = 0; i < object->components_.size() && object->activeInHierarchy_; ++i) {
      Component* c = object->components_[i].get();
      if (c->destroyed_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && !c->live_ && object->activeInHierarchy_ && !c->destroyed_) Enable(c);
    }
  } else if (was) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component* c = object->components_[i].get();
      if (c->live_ && i > 0) Disable(c);
      // Looked at for disabled components too: Disable does not stop routines, so one may still
      // have some running.
      if (c->routineCount_ > 0) {
        routines_.StopAllOf(c->Id());
        c->routineCount_ = 0;
      }
    }
  }
  if (!active && !was) return;  // nothing below can change
  // A callback may re-parent, add or destroy children: walk the ids the children
  // had when the walk began, skipping any that moved elsewhere (their move
  // refreshed them already).
  const size_t base = walkIds_.size();
  for (const auto& child : object->children_) walkIds_.push_back(child->Id());
  const size_t end = walkIds_.size();
  for (size_t k = base; k < end; ++k) {
    auto* child = static_cast<GameObject*>(FindLiveObject(walkIds_[k]));
    // Passes the flag as it is now, not the local `active`, since a callback may have changed it
    // during the walk.
    if (child != nullptr && child->parent_ == object) Refresh(child, object->activeInHierarchy_);
  }
  walkIds_.resize(base);
}

// The slot remembers the component's index, so Remove needs no search.
void Lifecycle::Add(CallbackList& list, Component* c, int32_t& slot) {
  slot = static_cast<int32_t>(list.items.size());
  list.items.push_back(c);
}

void Lifecycle::Remove(CallbackList& list, int32_t& slot) {
  if (slot < 0) return;
  // Leaves a hole rather than closing the gap, so a walk in progress neither skips nor repeats the
  // entries after it.
  list.items[static_cast<size_t>(slot)] = nullptr;
  list.holes = true;
  slot = -1;
}

// Closes the holes in order and renumbers the slots: A, null, C becomes A, C, and C's slot goes
// from 2 to 1. Put off during a walk, whose indexes would shift.
void Lifecycle::Compact(CallbackList& list, int32_t Component::* slot) {
  if (!list.holes || walking_) return;
  size_t out = 0;
  for (Component* c : list.items) {
    if (c == nullptr) continue;
    c->*slot = static_cast<int32_t>(out);
    list.items[out++] = c;
  }
  list.items.resize(out);
  list.holes = false;
}

void Lifecycle::Enable(Component* c) {
  // Set before OnEnable, so that a nested Refresh or SetEnabled does not enable the component
  // again.
  c->live_ = true;
  if (c->callbacks_ & kCallsUpdate) Add(updates_, c, c->updateSlot_);
  if (c->callbacks_ & kCallsLateUpdate) Add(lateUpdates_, c, c->lateSlot_);
  if (c->callbacks_ & kCallsGui) Add(guis_, c, c->guiSlot_);
  // Start also opens the frame callbacks; a component with neither has
  // nothing to wait for, and a level's renderers and volumes skip the queue.
  if (!c->started_ && !c->startQueued_ && c->callbacks_ != 0) {
    // Keeps the queue free of duplicates when a component is disabled and enabled again before its
    // Start.
    c->startQueued_ = true;
    startQueue_.push_back(c->Id());
  }
  // Comes last, so an OnEnable that disables its own component finds the slots filled and can
  // empty them.
  c->OnEnable();
}

// A waiting start stays queued; RunStarts drops it if the component is still disabled by then, and
// the next Enable queues it anew.
void Lifecycle::Disable(Component* c) {
  c->live_ = false;
  Remove(updates_, c->updateSlot_);
  Remove(lateUpdates_, c->lateSlot_);
  Remove(guis_, c->guiSlot_);
  c->OnDisable();
}

void Lifecycle::RequestDestroy(Object* object) {
  if (object == nullptr || object->destroyRequested_) return;
  if (auto* t = dynamic_cast<Transform*>(object)) {
    Log::Error("Destroying a transform is not allowed; destroy its scene object instead (" +
               t->gameObject()->name() + ")");
    return;
  }
  // Gives an object a single place in the queue however often its destruction is asked for.
  object->destroyRequested_ = true;
  destroyQueue_.push_back(object->Id());
}

// [SECTION] Frame phases

void Lifecycle::RunStarts() {
  // Components enabled by a Start go into the other list and wait for the next call.
  starting_.swap(startQueue_);
  // By index: a Start may build a level, which makes room in this list.
  for (size_t i = 0; i < starting_.size(); ++i) {
    auto* c = static_cast<Component*>(FindLiveObject(starting_[i]));
    if (c == nullptr) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->live_) continue;  // a disabled one starts when enabled again
    c->started_ = true;
    c->Start();
  }
  starting_.clear();
}

void Lifecycle::RunUpdates() {
  walking_ = true;
  // The length is fixed up front, so components enabled by an Update are not reached in this walk.
  // Indexes are used because adding them may move the array.
  for (size_t i = 0, n = updates_.items.size(); i < n; ++i) {
    Component* c = updates_.items[i];
    // Null is a hole left by Disable; a component not started yet is in the list but gets no
    // calls.
    if (c != nullptr && c->started_) c->Update();
  }
  walking_ = false;
  Compact(updates_, &Component::updateSlot_);
}

void Lifecycle::RunLateUpdates() {
  walking_ = true;
  for (size_t i = 0, n = lateUpdates_.items.size(); i < n; ++i) {
    Component* c = lateUpdates_.items[i];
    // A component disabled by an earlier callback of the frame has left a hole in this list too,
    // so it is passed over.
    if (c != nullptr && c->started_) c->LateUpdate();
  }
  walking_ = false;
  Compact(lateUpdates_, &Component::lateSlot_);
}

void Lifecycle::RunGui() {
  walking_ = true;
  for (size_t i = 0, n = guis_.items.size(); i < n; ++i) {
    Component* c = guis_.items[i];
    if (c != nullptr && c->started_) c->OnGUI();
  }
  walking_ = false;
  // Only now may entries move; callbacks that disabled components during the walk left holes.
  Compact(guis_, &Component::guiSlot_);
}

void Lifecycle::FlushDestroys() {
  // OnDestroy may destroy more; those go in the same flush. Objects are torn
  // down (OnDisable, OnDestroy) in queue order and freed together at the end,
  // so references to them stay valid until every callback of the flush ran.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    FetchAhead([this](size_t k) { return FindLiveObject(destroyQueue_[k]); }, i, destroyQueue_.size());
    Object* object = FindLiveObject(destroyQueue_[i]);
    if (object == nullptr) continue;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
      if (go->freePending_) continue;
      // Set even if an ancestor's tear-down has already covered this object; FreeTornDown uses the
      // flag to tell which objects leave the tree.
      go->freePending_ = true;
      if (!go->transform_->destroyed_) TearDown(go);  // not already torn down with an ancestor
      tornDown_.push_back(go->Id());
    } else if (auto* c = dynamic_cast<Component*>(object)) {
      // Unlike an object, a component is freed at once, not at the end of the flush.
      DestroyComponentNow(c);
    }
  }
  destroyQueue_.clear();
  FreeTornDown();
  // Components disabled outside a walk, as in the tear-downs above, left holes that are closed
  // here.
  Compact(updates_, &Component::updateSlot_);
  Compact(lateUpdates_, &Component::lateSlot_);
  Compact(guis_, &Component::guiSlot_);
}

void Lifecycle::TearDown(GameObject* object) {
  // Runs from the last component to the first, while OnDestroy below goes forward; every OnDisable
  // of the object comes before its first OnDestroy.
  for (size_t i = object->components_.size(); i-- > 0;) {
    Component* c = object->components_[i].get();
    if (c->live_ && i > 0) Disable(c);
  }
  // Cleared before the OnDestroy calls, so a component that one of them attaches here is stored
  // without being woken.
  object->activeInHierarchy_ = false;
  for (size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    if (c->routineCount_ > 0) routines_.StopAllOf(c->Id());
    if (!c->methods_.empty()) delayedCalls_.CancelAllOf(c->Id());
    // A component that was never awake gets no OnDestroy, but is still marked destroyed below.
    if (c->awoken_ && !c->destroyed_ && i > 0) {
      c->destroyed_ = true;
      c->OnDestroy();
    }
    c->destroyed_ = true;
  }
  object->transform_->Untrack();
  // OnDisable and OnDestroy may re-parent or add children: tear down by id
  // until every child still here is done (a torn-down child's transform is
  // marked destroyed).
  for (;;) {
    // Each round takes the children not yet torn down. One added by a callback is picked up in the
    // next round, and a round that finds none ends the loop.
    const size_t base = walkIds_.size();
    for (const auto& child : object->children_) {
      if (!child->transform_->destroyed_) walkIds_.push_back(child->Id());
    }
    const size_t end = walkIds_.size();
    if (end == base) break;
    // Fetched through the list as it is now: a callback may have changed it,
    // which only makes a hint miss.
    auto child_at = [object](size_t k) { return k < object->children_.size() ? object->children_[k].get() : nullptr; };
    for (size_t k = base; k < end; ++k) {
      FetchAhead(child_at, k - base, end - base);
      auto* child = static_cast<GameObject*>(FindLiveObject(walkIds_[k]));
      if (child != nullptr && child->parent_ == object && !child->transform_->destroyed_) TearDown(child);
    }
    walkIds_.resize(base);
  }
}

void Lifecycle::FreeTornDown() {
  if (tornDown_.empty()) return;
  // An object under another one of the flush goes with that one; the others
  // leave their list of siblings.
  for (ObjectId id : tornDown_) {
    auto* object = static_cast<GameObject*>(FindLiveObject(id));
    if (object == nullptr) continue;
    bool underAnother = false;
    // If a parent and its child were both destroyed, only the parent's list is noted; the child is
    // freed by the parent's destructor. So no noted list belongs to an object about to be freed.
    for (GameObject* p = object->parent_; p != nullptr && !underAnother; p = p->parent_) underAnother = p->freePending_;
    if (underAnother) continue;
    siblingLists_.push_back(object->parent_ ? &object->parent_->children_ : &object->scene_->roots_);
  }
  // Ten destroyed siblings note the same list ten times; sorting brings the copies together so it
  // is passed over once.
  std::sort(siblingLists_.begin(), siblingLists_.end());
  siblingLists_.erase(std::unique(siblingLists_.begin(), siblingLists_.end()), siblingLists_.end());
  for (auto* list : siblingLists_) {
    // Order-keeping removal: the remaining siblings keep their order.
    size_t out = 0;
    // Survivors slide down over the gaps: with B and D leaving A, B, C, D, C moves from index 2 to
    // 1 and the list is cut to 2.
    for (size_t i = 0; i < list->size(); ++i) {
      if (i + fetch_ahead::kObject < list->size()) __builtin_prefetch(&(*list)[i + fetch_ahead::kObject]->freePending_);
      if ((*list)[i]->freePending_) {
        freeing_.push_back(std::move((*list)[i]));
      } else {
        if (out != i) (*list)[out] = std::move((*list)[i]);
        ++out;
      }
    }
    list->resize(out);
  }
  siblingLists_.clear();
  tornDown_.clear();
  // Freed here: every Ref to these objects, their children and components is now none.
  for (size_t i = 0; i < freeing_.size(); ++i) {
    FetchAhead([this](size_t k) { return freeing_[k].get(); }, i, freeing_.size());
    freeing_[i].reset();
  }
  freeing_.clear();
}

// Tears down and frees straight away, without the queue. The siblings are looked up after TearDown
// because its callbacks may have moved the object.
void Lifecycle::DestroyObjectNow(GameObject* object) {
  TearDown(object);
  std::unique_ptr<GameObject> owned;
  auto& siblings = object->parent_ ? object->parent_->children_ : object->scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == object; });
  if (it != siblings.end()) {
    // Held until the function returns, so the destructor runs after the sibling list is settled.
    owned = std::move(*it);
    siblings.erase(it);
  }
  // Freed here: every Ref to the object, its children and components is now none.
}

void Lifecycle::DestroyComponentNow(Component* c) {
  GameObject* object = c->gameObject_;
  if (c->live_) Disable(c);
  if (c->routineCount_ > 0) routines_.StopAllOf(c->Id());
  delayedCalls_.CancelAllOf(c->Id());
  // If the owning object was torn down earlier in the flush, destroyed_ is already set and
  // OnDestroy is not repeated.
  if (c->awoken_ && !c->destroyed_) {
    c->destroyed_ = true;
    c->OnDestroy();
  }
  auto& list = object->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
  // Frees the component, so c must not be used after this.
  if (it != list.end()) list.erase(it);
}

namespace {

// Ids of a scene's components that pass `keep`, so callbacks may change the tree.
template <class Keep>
std::vector<ObjectId> CollectComponents(const OwnedList<GameObject>& roots, Keep keep) {
  std::vector<ObjectId> ids;
  // An explicit stack in place of recursion. The last entry is taken first, so of roots A and B,
  // B's subtree comes before A's.
  std::vector<const GameObject*> stack;
  for (const auto& root : roots) stack.push_back(root.get());
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components()) {
      if (keep(*c)) ids.push_back(c->Id());
    }
    for (const auto& child : o->children()) stack.push_back(child.get());
  }
  return ids;
}

}  // namespace

void Lifecycle::BroadcastPause(Scene& scene, bool paused) {
  // The filter applies when the ids are gathered; a component disabled by an earlier callback of
  // this round is still told.
  auto ids = CollectComponents(scene.roots_, [](const Component& c) { return c.isActiveAndEnabled(); });
  for (ObjectId id : ids) {
    if (auto* c = static_cast<Component*>(FindLiveObject(id))) c->OnApplicationPause(paused);
  }
}

void Lifecycle::BroadcastQuit(Scene& scene) {
  auto ids = CollectComponents(scene.roots_, [](const Component& c) { return c.isActiveAndEnabled(); });
  for (ObjectId id : ids) {
    if (auto* c = static_cast<Component*>(FindLiveObject(id))) c->OnApplicationQuit();
  }
}

// Taking the last root avoids shifting the others, and testing the list anew each time also
// catches roots that callbacks add.
void Lifecycle::DestroySceneObjects(Scene& scene) {
  while (!scene.roots_.empty()) DestroyObjectNow(scene.roots_.back().get());
}

}  // namespace engine
