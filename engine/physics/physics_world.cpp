#include "engine/physics/physics_world.h"

#include <cassert>

#include "engine/core/free_list.h"
#include "engine/core/headroom.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {

PhysicsWorld* PhysicsWorld::current_ = nullptr;

namespace {

// Destroy was asked for the object or one of its ancestors.
bool Doomed(const GameObject* object) {
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    if (o->IsDestroyRequested()) return true;
  }
  return false;
}

}  // namespace

// [SECTION] Life of the world

PhysicsWorld::PhysicsWorld(float cellSize) : broadphase_(cellSize) {
  assert(current_ == nullptr && "one physics world per engine");
  current_ = this;
  pairs_.Reserve(256);
  found_.reserve(256);
  touching_.reserve(256);
  removed_.reserve(64);
  movers_.reserve(256);
  disabled_.reserve(64);
  pendingMoves_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  // Colliders that outlive us must not call back.
  for (Slot& s : slots_) {
    if (s.collider != nullptr) {
      s.collider->world_ = nullptr;
      s.collider->slot_ = Collider::kNoSlot;
    }
  }
  if (current_ == this) current_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
  if (current_ == nullptr) EngineSystems::Current().Add<PhysicsWorld>({FramePhase::Triggers});
  return *current_;
}

void PhysicsWorld::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Triggers) Step();
}

void PhysicsWorld::KeepHeadroom() {
  // Those enabled since the last step join now, where the build placed them,
  // so that the room below counts them.
  for (uint32_t slot : pendingMoves_) {
    Slot& s = slots_[slot];
    if (s.pendingMove && s.enabled && s.proxy == kNullProxy) {
      s.proxy = broadphase_.Insert(s.collider->bounds(), ProxyKind::Static, slot);
    }
  }
  engine::KeepHeadroom(slots_);
  FitListsToSlots();
  broadphase_.KeepHeadroom();
  pairs_.KeepHeadroom();
  KeepRoomFor(found_, pairs_.Room());
  KeepRoomFor(touching_, pairs_.Room());
}

// A slot is in at most one free list and queued, moved or disabled once a
// step: room for all of them now, none to make in play.
void PhysicsWorld::FitListsToSlots() {
  const size_t room = slots_.capacity();
  KeepRoomFor(freeSlots_, room);
  KeepRoomFor(freedWhileReporting_, room);
  KeepRoomFor(pendingMoves_, room);
  KeepRoomFor(movers_, 2 * room);  // the step's movers, then the disabled ones
  KeepRoomFor(disabled_, room);
  broadphase_.Reserve(room);
  pairs_.ReserveIds(room);
  Transform::ReserveChangedTracked(room);  // the transforms tracked are those of colliders
}

// [SECTION] Colliders joining and leaving

void PhysicsWorld::Enable(Collider& c) {
  if (c.world_ == nullptr) {
    const uint32_t slot = TakeEntry(slots_, freeSlots_, [this] { FitListsToSlots(); });
    slots_[slot] = Slot{&c, c.gameObject(), c.isTrigger(), c.Id()};
    c.world_ = this;
    c.slot_ = slot;
  }
  slots_[c.slot_].enabled = true;
  c.transform()->SetTracked(true);
  // Into the broadphase at the next step (or loading point), where it is
  // searched like a collider that moved: a level's pieces are placed after
  // they are enabled, and would otherwise be bucketed twice.
  QueueMove(c.slot_);
}

void PhysicsWorld::Disable(Collider& c) {
  Slot& s = slots_[c.slot_];
  if (!s.enabled) return;
  s.enabled = false;
  if (s.proxy != kNullProxy) {
    broadphase_.Remove(s.proxy);
    s.proxy = kNullProxy;
  }
  disabled_.push_back(c.slot_);
}

void PhysicsWorld::Forget(Collider& c) {
  uint32_t slot = c.slot_;
  Disable(c);
  removed_.clear();
  pairs_.RemoveId(slot, removed_);  // ended without reports: nobody left to hand them
  // A stale entry in disabled_ is harmless: a free slot, or its next owner, has no old pairs to lose.
  slots_[slot] = Slot{};
  (reporting_ ? freedWhileReporting_ : freeSlots_).push_back(slot);
  c.world_ = nullptr;
  c.slot_ = Collider::kNoSlot;
}

void PhysicsWorld::ShapeChanged(Collider& c) {
  if (slots_[c.slot_].enabled) QueueMove(c.slot_);
}

void PhysicsWorld::TriggerChanged(Collider& c) {
  slots_[c.slot_].trigger = c.isTrigger();
  ShapeChanged(c);
}

void PhysicsWorld::QueueMove(uint32_t slot) {
  if (slots_[slot].pendingMove) return;
  slots_[slot].pendingMove = true;
  pendingMoves_.push_back(slot);
}

void PhysicsWorld::Move(uint32_t slot) {
  Slot& s = slots_[slot];
  if (s.collider == nullptr || !s.enabled || s.movedStep == step_) return;
  s.movedStep = step_;
  if (s.proxy == kNullProxy) {
    s.proxy = broadphase_.Insert(s.collider->bounds(), ProxyKind::Dynamic, slot);
  } else {
    broadphase_.Update(s.proxy, s.collider->bounds());
    broadphase_.SetKind(s.proxy, ProxyKind::Dynamic);
  }
  movers_.push_back(slot);
}

// [SECTION] Step

void PhysicsWorld::Step() {
  if (++step_ == 0) {  // wrapped: old marks would look like this step's
    for (Slot& s : slots_) s.movedStep = 0;
    step_ = 1;
  }

  // 1. Movers get new bounds and become searchers for this step.
  movers_.clear();
  for (Transform* t : Transform::ChangedTracked()) {
    const auto& components = t->gameObject()->components();
    for (size_t i = 1; i < components.size(); ++i) {  // 0 is the transform
      auto* c = dynamic_cast<Collider*>(components[i].get());
      if (c != nullptr && c->world_ == this) Move(c->slot_);
    }
  }
  Transform::ClearChangedTracked();
  for (uint32_t slot : pendingMoves_) {
    if (!slots_[slot].pendingMove) continue;  // freed since it was queued
    slots_[slot].pendingMove = false;
    Move(slot);
  }
  pendingMoves_.clear();

  // 2. This step's pairs of the movers; the pairs of everything else stand.
  broadphase_.CollectPairs(found_);  // TriggerPairs sorts them by slot
  touching_.clear();
  for (const ProxyPair& p : found_) {
    uint32_t a = broadphase_.User(p.a), b = broadphase_.User(p.b);
    if (Reportable(a, b)) touching_.push_back(MakePairKey(a, b));
  }
  for (uint32_t slot : movers_) {
    if (slots_[slot].proxy != kNullProxy) broadphase_.SetKind(slots_[slot].proxy, ProxyKind::Static);
  }
  // Disabled colliders changed too: their pairs end unless enabled again (then
  // they moved and were searched above).
  movers_.insert(movers_.end(), disabled_.begin(), disabled_.end());
  disabled_.clear();
  pairs_.Step(movers_, touching_);
  // Nothing begins touching what is already on its way out (a level rebuilt
  // between frames over the old one): that enter would have no exit to follow.
  pairs_.RefuseEntered([this](PairKey key) { return Leaving(PairFirst(key)) || Leaving(PairSecond(key)); });

  // 3. Reports: every exit, then every enter.
  reporting_ = true;
  // By index: a handler may make colliders, and a growing pool makes room in these lists.
  for (size_t i = 0; i < pairs_.Left().size(); ++i) Deliver(pairs_.Left()[i], false);
  for (size_t i = 0; i < pairs_.Entered().size(); ++i) Deliver(pairs_.Entered()[i], true);
  reporting_ = false;
  freeSlots_.insert(freeSlots_.end(), freedWhileReporting_.begin(), freedWhileReporting_.end());
  freedWhileReporting_.clear();
}

bool PhysicsWorld::Reportable(uint32_t a, uint32_t b) const {
  const Slot& sa = slots_[a];
  const Slot& sb = slots_[b];
  return sa.collider != nullptr && sb.collider != nullptr && (sa.trigger || sb.trigger) && sa.object != sb.object;
}

bool PhysicsWorld::Leaving(uint32_t slot) const {
  const Slot& s = slots_[slot];
  return s.collider->IsDestroyRequested() || Doomed(s.object);
}

void PhysicsWorld::Deliver(PairKey key, bool enter) {
  const uint32_t first = PairFirst(key), second = PairSecond(key);
  Notify(first, second, enter);
  Notify(second, first, enter);
}

// Reports to every component of `self`'s object; stops as soon as either side is
// freed, or self's object is deactivated or doomed by a handler.
void PhysicsWorld::Notify(uint32_t self, uint32_t other, bool enter) {
  Collider* me = slots_[self].collider;
  Collider* them = slots_[other].collider;
  if (me == nullptr || them == nullptr) return;
  GameObject* object = me->gameObject();
  const size_t count = object->components().size();  // components added by a handler wait
  for (size_t i = 1; i < count; ++i) {                // 0 is the transform
    if (slots_[self].collider != me || slots_[other].collider != them) return;
    if (!object->activeInHierarchy() || Doomed(object)) return;
    if (i >= object->components().size()) return;
    Component* c = object->components()[i].get();
    if (c->IsDestroyRequested()) continue;
    if (enter) {
      c->OnTriggerEnter(*them);
    } else {
      c->OnTriggerExit(*them);
    }
  }
}

// [SECTION] Queries

void PhysicsWorld::OverlapBox(const Aabb& box, std::vector<Collider*>& out) {
  queryScratch_.clear();
  broadphase_.Query(box, queryScratch_);
  for (ProxyId id : queryScratch_) out.push_back(slots_[broadphase_.User(id)].collider);
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
  if (a.world_ != this || b.world_ != this) return false;
  return a.slot_ != b.slot_ && pairs_.Contains(MakePairKey(a.slot_, b.slot_));
}

}  // namespace engine
