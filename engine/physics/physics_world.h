// The trigger volumes of a run: keeps every enabled collider in a broadphase and,
// once per frame in the trigger phase, reports the pairs that began or stopped
// touching to the components of both scene objects.
//
// A step, in order:
//   1. Colliders that moved since the last step (their transform or an
//      ancestor's changed, their shape or trigger flag changed, or they were
//      enabled) get new bounds and are searched against everything around them;
//      the pairs of those disabled since are ended. Colliders that did not move
//      cost nothing: a pair of two still colliders keeps the state it had.
//   2. The pair set is compared with the last step's: first every pair that
//      ended is reported with OnTriggerExit, then every pair that began with
//      OnTriggerEnter, each in a fixed order.
//   3. A report goes to every component of the collider's object (enabled or
//      not, as in other engines, so a handler can enable itself), first to the
//      smaller-numbered side of the pair, then to the other, each time with the
//      other side's collider.
// What is moved, enabled or made during the reports is seen at the next step.
//
// Any two colliders of different objects pair up when one is a trigger, moving
// or not: volumes placed overlapping each other are entered once, at the step
// after they are placed. Reports are once per pair: each enter is followed by
// exactly one exit, unless a side is destroyed (below). Two boxes that only
// share a face do not touch.
//
// A side that stops taking part while it touches:
//   - Disabled collider, or object deactivated (itself or an ancestor): the pair
//     ends at the next step, and its exit goes to each side that is then live,
//     the disabled one included if its object is still active. Disabling and
//     enabling again before the next step does not end the pair.
//   - Destroyed (the collider, its object or an ancestor): a destroyed object
//     never gets a report, from the moment Destroy is asked for, and no new
//     pair begins with it (not even one reported to the other side). The pair ends
//     silently when the collider is freed at the end of the frame; the other
//     side gets no exit, since there is no collider left to hand it. (A level
//     torn down and rebuilt under a player standing in a volume therefore does
//     not undo that volume's effect after the rebuild.)
//   - Inactive objects get no report; a report whose side was deactivated or
//     destroyed by an earlier report of the same step skips that side.
//
// Ownership: the engine owns the world (a system added on first use); colliders
// hold a slot in it and give it back when they are destroyed. The world reads the
// transforms it tracks through Transform::ChangedTracked() and clears that list
// at each step.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/physics/broadphase.h"
#include "engine/physics/trigger_pairs.h"
#include "engine/scene/object.h"

namespace engine {

class Collider;
class GameObject;

class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr float kDefaultCellSize = 4.0f;  // world units; a few cubes wide

  explicit PhysicsWorld(float cellSize = kDefaultCellSize);
  ~PhysicsWorld() override;

  // The world of the running engine, added to it (at the trigger phase) if none.
  static PhysicsWorld& Current();

  void OnPhase(FramePhase phase) override;
  // A loading point: the colliders enabled since the last step join the
  // broadphase, then room for twice the colliders and touching pairs.
  void KeepHeadroom() override;
  // One step as described above; the trigger phase calls it.
  void Step();

  // Enabled colliders whose bounds overlap `box`, as of the last step: those
  // that moved since are found where they were, those enabled since from the
  // next step or loading point on; appended to `out`.
  void OverlapBox(const Aabb& box, std::vector<Collider*>& out);

  size_t ColliderCount() const { return broadphase_.ProxyCount(); }  // enabled ones, as of the last step
  size_t TouchingPairCount() const { return pairs_.Count(); }
  bool AreTouching(const Collider& a, const Collider& b) const;

 private:
  friend class Collider;
  struct Slot {
    Collider* collider = nullptr;  // null while free
    // The collider's object and trigger flag, kept here so that sorting out the
    // pairs found reads this table, not the colliders.
    const GameObject* object = nullptr;
    bool trigger = false;
    ObjectId id;                   // the collider's id, to test it is still alive
    bool enabled = false;          // takes part (from the next step if enabled since)
    ProxyId proxy = kNullProxy;    // none while disabled, and until the next step or loading point once enabled
    uint32_t movedStep = 0;        // step in which it last moved
    bool pendingMove = false;      // listed in pendingMoves_
  };

  // Called by Collider.
  void Enable(Collider& c);
  void Disable(Collider& c);
  void Forget(Collider& c);  // destruction: drops its pairs without reports
  void ShapeChanged(Collider& c);
  void TriggerChanged(Collider& c);

  void FitListsToSlots();  // room in each list of slots for the whole table
  void QueueMove(uint32_t slot);
  void Move(uint32_t slot);
  bool Reportable(uint32_t a, uint32_t b) const;
  bool Leaving(uint32_t slot) const;  // its destruction, or its object's, is asked for
  void Deliver(PairKey key, bool enter);
  void Notify(uint32_t self, uint32_t other, bool enter);

  // Colliders by slot; a freed slot is reused, but not while reports are out.
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> freedWhileReporting_;
  // Movers: queued between steps (enabled, reshaped), and those of this step;
  // colliders disabled since the last step.
  std::vector<uint32_t> pendingMoves_;
  std::vector<uint32_t> movers_;
  std::vector<uint32_t> disabled_;
  // The pair search and its scratch vectors, kept for their capacity.
  Broadphase broadphase_;
  TriggerPairs pairs_;
  std::vector<ProxyPair> found_;
  std::vector<PairKey> touching_;
  std::vector<PairKey> removed_;
  std::vector<ProxyId> queryScratch_;
  uint32_t step_ = 0;
  bool reporting_ = false;

  static PhysicsWorld* current_;
};

}  // namespace engine
