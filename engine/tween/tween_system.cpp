/*
 * Keeps every tween and sequence as a record in a pool of slots and moves them once per frame.
 * Makers and the sequence building calls only fill in records; OnPhase lists the new ones,
 * advances each record that no sequence plays, then sweeps the ended ones onto a free list.
 * Advance turns the frame's delta into play time, Render writes a tween's value or drives a
 * sequence's steps, which render their children in turn, and Finish runs the completion callback.
 * Ending a record only sets a flag: its slot is kept until the sweep, so callbacks may kill or
 * make tweens while records are in use.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/headroom.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_record.h"
#include "engine/ui/rect_transform.h"

namespace engine {

TweenSystem* TweenSystem::live_ = nullptr;
// Starts at 1, so the epoch 0 of a default handle does not match the first system. A handle kept
// from an earlier system fails the same test in Resolve.
uint32_t TweenSystem::nextEpoch_ = 1;

namespace {

float ValidDuration(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }  // also turns NaN into 0

Tween NoTarget(const char* maker) {
  Log::Warning(std::string("Tweens::") + maker + ": no target; pass the transform or widget to animate");
  // The default handle has index 0, which Resolve turns down, so nothing is allocated for a
  // refused tween.
  return {};
}

}  // namespace

TweenSystem::TweenSystem() : epoch_(nextEpoch_++) {
  assert(live_ == nullptr && "one tween system at a time; reach it with TweenSystem::Of(engine)");
  live_ = this;
  records_.reserve(512);  // the tweens of a busy scene, so that play seldom grows the table
  records_.push_back(std::make_unique<Record>());  // slot 0 names nothing
  FitListsToRecords();
}

TweenSystem::~TweenSystem() {
  // Clears the pointer only if it is still this system's: where asserts are compiled out, a newer
  // system may have taken it over.
  if (live_ == this) live_ = nullptr;
}

TweenSystem& TweenSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<TweenSystem>()) return *system;
  return engine.AddSystem<TweenSystem>({FramePhase::Tweens});
}

TweenSystem& TweenSystem::Current() { return live_ != nullptr ? *live_ : Of(Engine::Current()); }

// [SECTION] makers

Tween TweenSystem::LocalMoveY(Transform* target, float to, float duration) {
  if (target == nullptr) return NoTarget("LocalMoveY");
  // A one-component property keeps its number in x whatever axis it drives; ReadStart and Write
  // map x to the position's y.
  return MakeTween(target, Property::LocalY, {to, 0.0f, 0.0f}, duration);
}

Tween TweenSystem::LocalMove(Transform* target, glm::vec3 to, float duration) {
  if (target == nullptr) return NoTarget("LocalMove");
  return MakeTween(target, Property::LocalPosition, to, duration);
}

Tween TweenSystem::Scale(Transform* target, float to, float duration) {
  if (target == nullptr) return NoTarget("Scale");
  // One number fills all three components: a `to` of 2 becomes (2, 2, 2).
  return MakeTween(target, Property::LocalScale, glm::vec3(to), duration);
}

Tween TweenSystem::Scale(Transform* target, glm::vec3 to, float duration) {
  if (target == nullptr) return NoTarget("Scale");
  return MakeTween(target, Property::LocalScale, to, duration);
}

Tween TweenSystem::AnchorPos(RectTransform* target, glm::vec2 to, float duration) {
  if (target == nullptr) return NoTarget("AnchorPos");
  return MakeTween(target, Property::AnchoredPosition, {to, 0.0f}, duration);
}

Tween TweenSystem::AnchorPosX(RectTransform* target, float to, float duration) {
  if (target == nullptr) return NoTarget("AnchorPosX");
  return MakeTween(target, Property::AnchoredX, {to, 0.0f, 0.0f}, duration);
}

Tween TweenSystem::AnchorPosY(RectTransform* target, float to, float duration) {
  if (target == nullptr) return NoTarget("AnchorPosY");
  return MakeTween(target, Property::AnchoredY, {to, 0.0f, 0.0f}, duration);
}

Tween TweenSystem::To(const Object* target, std::function<float()> getter, std::function<void(float)> setter,
                      float to, float duration) {
  // Checked before a slot is taken, because ReadStart and Write call both without a test. A null
  // target is fine here: the tween is then bound to nothing.
  if (!getter || !setter) {
    Log::Warning("Tweens::To: a getter and a setter are both needed");
    return {};
  }
  Tween tween = MakeTween(target, Property::Custom, {to, 0.0f, 0.0f}, duration);
  Record& r = *records_[tween.index_];
  r.getter = std::move(getter);
  r.setter = std::move(setter);
  return tween;
}

Sequence TweenSystem::NewSequence() { return HandleOf<Sequence>(Allocate(true)); }

Tween TweenSystem::MakeTween(const Object* target, Property property, glm::vec3 to, float duration) {
  const uint32_t index = Allocate(false);
  Record& r = *records_[index];
  // Stores the id, not the pointer, so that each render looks the object up again and notices when
  // it is gone. `from` stays unset until the first render reads it.
  r.target = target != nullptr ? target->Id() : ObjectId{};
  r.property = property;
  r.to = to;
  r.duration = ValidDuration(duration);
  return HandleOf<Tween>(index);
}

// [SECTION] storage

template <class H>
H TweenSystem::HandleOf(uint32_t index) const {
  return H(index, records_[index]->generation, epoch_);
}

uint32_t TweenSystem::Allocate(bool sequence) {
  uint32_t index;
  if (firstFree_ != 0) {
    index = firstFree_;
    // Must be read before the record is reset below, which wipes the link. The slot freed last is
    // the first to be reused.
    firstFree_ = records_[index]->nextFree;
  } else {
    index = static_cast<uint32_t>(records_.size());
    records_.push_back(std::make_unique<Record>());
    FitListsToRecords();
  }
  Record& r = *records_[index];
  auto steps = std::move(r.steps);  // keeps the slot's step capacity
  steps.clear();
  // Carried over the reset and raised, so old handles stop matching: slot 7 last used at
  // generation 3 comes back as 4, and a handle holding 3 no longer resolves.
  const uint32_t generation = r.generation + 1;
  r = Record{};
  r.steps = std::move(steps);
  r.generation = generation;
  r.inUse = true;
  r.isSequence = sequence;
  r.ease = defaultEase_;
  // The generation goes along because the slot may be freed and taken again before the next walk;
  // the older entry is then recognised and skipped.
  made_.push_back({index, generation});
  return index;
}

void TweenSystem::KeepHeadroom() {
  // The qualifier picks the free function; a plain call would find this member instead. The lists
  // are fitted afterwards, as they follow the capacity of the table.
  engine::KeepHeadroom(records_);
  FitListsToRecords();
}

// A slot is played once and made at most twice between two walks (made, freed
// by the walk's sweep, made again by a later caller).
void TweenSystem::FitListsToRecords() {
  // Follows the capacity, not the size, so the lists need no more room until the table itself
  // grows: for a capacity of 512 this asks for 512 and 1024 entries.
  KeepRoomFor(playing_, records_.capacity());
  KeepRoomFor(made_, 2 * records_.capacity());
}

// Frees a slot and, for a sequence, the tweens it plays. Only the sweep frees,
// so no callback ever runs on a freed slot.
void TweenSystem::Free(uint32_t index) {
  Record& r = *records_[index];
  if (!r.inUse) return;
  for (const Step& step : r.steps) {
    // Nested tweens must be freed from here, since the sweep drops them from its own list without
    // freeing them.
    if (step.child != 0) Free(step.child);
  }
  r.steps.clear();
  r.onComplete = nullptr;  // lets go of what the callables hold now
  r.getter = nullptr;
  r.setter = nullptr;
  // The generation is left alone: a cleared inUse already makes Resolve refuse old handles until
  // Allocate raises it.
  r.inUse = false;
  r.listed = false;
  r.nextFree = firstFree_;
  firstFree_ = index;
}

// Matches a handle by system, range and generation. It still returns a record that has ended but
// awaits the sweep, so callers that need a running one must also test Alive().
TweenSystem::Record* TweenSystem::Resolve(const TweenHandle& handle) const {
  if (handle.epoch_ != epoch_ || handle.index_ == 0 || handle.index_ >= records_.size()) return nullptr;
  Record* r = records_[handle.index_].get();
  return r->inUse && r->generation == handle.generation_ ? r : nullptr;
}

TweenSystem::Record* TweenSystem::Find(const TweenHandle& handle) {
  Record* r = live_ != nullptr ? live_->Resolve(handle) : nullptr;
  if (r == nullptr || !r->Alive()) return nullptr;
  if (live_->TargetLost(*r)) {  // ends now rather than at the next tween phase
    r->ended = true;
    return nullptr;
  }
  return r;
}

void TweenSystem::KillAll(bool complete) {
  const size_t count = records_.size();  // what callbacks make meanwhile is left alone
  for (size_t i = 1; i < count; ++i) {
    // A callback run by Complete may grow the table and move its pointers, but the record itself
    // stays put, so this reference remains valid.
    Record& r = *records_[i];
    // Nested records are passed over, as they are freed together with the sequence that plays
    // them.
    if (!r.Alive() || r.parent != 0) continue;
    if (complete) {
      Complete(static_cast<uint32_t>(i));
    } else {
      r.ended = true;
    }
  }
}

int TweenSystem::KillTweensOf(const Object* target, bool complete) {
  if (target == nullptr) return 0;
  const ObjectId id = target->Id();
  const size_t count = records_.size();
  int killed = 0;
  for (size_t i = 1; i < count; ++i) {
    Record& r = *records_[i];
    // Nested tweens are matched too. Their sequence finds them no longer alive at its next drive
    // and marks the step done.
    if (!r.Alive() || !(r.target == id)) continue;
    ++killed;
    if (complete) {
      Complete(static_cast<uint32_t>(i));
    } else {
      r.ended = true;
    }
  }
  return killed;
}

// Walks the whole pool, so the cost grows with the slots ever made, not with the tweens now
// playing.
size_t TweenSystem::ActiveCount() const {
  size_t count = 0;
  for (size_t i = 1; i < records_.size(); ++i) count += records_[i]->Alive() ? 1 : 0;
  return count;
}

// [SECTION] playing

void TweenSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  for (const Listed& made : made_) {
    Record& r = *records_[made.index];
    // Takes in records that have already ended as well: the sweep frees only what it reaches
    // through playing_, so a tween killed before its first phase must still be listed. Nested ones
    // are left to their sequence.
    if (r.inUse && r.generation == made.generation && r.parent == 0 && !r.listed) {
      r.listed = true;
      playing_.push_back(made.index);
    }
  }
  made_.clear();

  const double scaled = Time::DeltaTime();
  const double unscaled = Time::UnscaledDeltaTime();
  // Tweens made by callbacks go to made_, so this list keeps its length; by
  // index, as a growing pool makes room in it.
  for (size_t i = 0, n = playing_.size(); i < n; ++i) {
    const uint32_t index = playing_[i];
    const Record& r = *records_[index];
    // Tested again for each record, because a callback earlier in this walk may have killed it, or
    // put it in a sequence while it was still waiting out its delay.
    if (r.Alive() && r.parent == 0) Advance(index, r.unscaled ? unscaled : scaled);
  }
  Sweep();
}

void TweenSystem::Advance(uint32_t index, double delta) {
  Record& r = *records_[index];
  if (r.paused) return;
  r.elapsed += delta;
  // What runs past the delay is played at once: with a delay of 0.5 and 0.6 seconds elapsed, the
  // first render is at 0.1.
  const double time = r.elapsed - r.delay;
  if (time < 0.0) {  // waiting out its delay; playing checks the target itself
    if (TargetLost(r)) r.ended = true;
    return;
  }
  const Outcome outcome = Render(index, time);
  if (outcome == Outcome::Lost) {
    r.ended = true;
  } else if (outcome == Outcome::Completed && !r.ended) {
    Finish(index);
  }
}

TweenSystem::Outcome TweenSystem::Render(uint32_t index, double time) {
  Record& r = *records_[index];
  return r.isSequence ? RenderSequence(index, time) : RenderTween(r, time);
}

TweenSystem::Outcome TweenSystem::RenderTween(Record& r, double time) {
  Object* target = nullptr;
  if (r.target.index != 0) {
    target = FindLiveObject(r.target);
    if (target == nullptr) return Outcome::Lost;
  }
  // Happens once per record, at the first render after the delay; later loops start again from
  // this same value.
  if (!r.started) {
    r.started = true;
    ReadStart(r, target);
  }
  // With a duration of 0.5 and 3 loops this holds from 1.5 seconds on. A duration of 0 completes
  // at the first render, as 0 >= 0.
  if (r.loops >= 0 && time >= r.duration * r.loops) {
    r.loop = r.loops;
    Write(r, target, r.to);  // exactly the end value, whatever the ease's rounding
    return Outcome::Completed;
  }
  if (r.duration <= 0.0) {  // endless and instant: stays at the end
    Write(r, target, r.to);
    return Outcome::Running;
  }
  // A long frame may pass several loops at once: at 5 seconds with a duration of 2, loop is 2 and
  // local is 1.
  const double loop = std::floor(time / r.duration);
  r.loop = static_cast<int>(loop);
  const auto local = static_cast<float>(time - loop * r.duration);
  // The ease runs from 0 by a change of 1, so one fraction serves all components: from 10 to 20, a
  // fraction of 0.25 gives 12.5.
  const float fraction = EaseFunctionOf(r.ease)(local, 0.0f, 1.0f, static_cast<float>(r.duration));
  Write(r, target, r.from + (r.to - r.from) * fraction);
  return Outcome::Running;
}

TweenSystem::Outcome TweenSystem::RenderSequence(uint32_t index, double time) {
  Record& s = *records_[index];
  if (TargetLost(s)) return Outcome::Lost;
  s.started = true;
  // Each pass plays one loop, so a long frame skips no loop's callbacks. With a duration of 2, 3
  // loops and a first render at 5 seconds, two loops are driven to 2, then the third to 1.
  for (;;) {
    const double loopStart = s.loop * s.duration;
    const bool endsLoop = time >= loopStart + s.duration;
    DriveSteps(index, endsLoop ? s.duration : time - loopStart);
    if (s.ended) return Outcome::Running;  // killed by one of its callbacks
    // A callback asked for Kill(true): DriveSteps has already driven to the loop's end, and the
    // loops left are not played.
    if (s.completeAsked) return Outcome::Completed;
    if (!endsLoop) return Outcome::Running;
    ++s.loop;
    if (s.loops >= 0 && s.loop >= s.loops) return Outcome::Completed;
    Rewind(s);
    if (s.duration <= 0.0) return Outcome::Running;  // an empty endless sequence loops once a frame
  }
}

// Plays every step that has begun by `time` (seconds into the loop), in start
// order, so a tween that starts where another ends reads the value it left.
void TweenSystem::DriveSteps(uint32_t index, double time) {
  Record& s = *records_[index];
  // While this is set, Complete only records the request and returns, so the steps are not driven
  // again from inside one of their own callbacks.
  s.busy = true;
  for (size_t i = 0; i < s.steps.size() && !s.ended; ++i) {
    // Worked out anew for each step: once a callback asks for completion, the steps after it are
    // driven to the loop's end.
    const double until = s.completeAsked ? s.duration : time;
    Step& step = s.steps[i];  // steps are fixed once the sequence plays
    // The steps are sorted by start, so none after this one has begun either.
    if (step.start > until) break;
    if (step.done) continue;
    if (step.child == 0) {
      step.done = true;
      if (step.callback) step.callback();
      continue;
    }
    Record& child = *records_[step.child];
    if (!child.Alive()) {  // killed on its own
      step.done = true;
      continue;
    }
    // The child's clock comes from the sequence's, not from its own elapsed: starting at 1 with a
    // delay of 0.5, it is at 0.5 when the loop is at 2. A paused child is passed over, and once
    // resumed it takes up the sequence's current time.
    const double local = until - step.start - child.delay;
    if (local < 0.0 || child.paused) continue;
    const Outcome outcome = Render(step.child, local);
    if (outcome == Outcome::Lost) {
      child.ended = true;
      step.done = true;
    } else if (outcome == Outcome::Completed) {
      step.done = true;
      if (!child.ended) Finish(step.child);
    } else if (child.ended) {
      step.done = true;
    }
  }
  s.busy = false;
}

// Back to the start of a loop: the steps play again, nested sequences from
// their first loop. Start values stay as first read.
void TweenSystem::Rewind(Record& sequence) {
  for (Step& step : sequence.steps) {
    step.done = false;
    if (step.child == 0) continue;
    Record& child = *records_[step.child];
    child.loop = 0;
    // Reaches sequences nested at any depth; a plain tween has no steps, so the call ends at once.
    Rewind(child);
  }
}

// The end of a tween's last loop: its callback runs once. A tween inside a
// sequence stays alive, as the sequence may play it again.
void TweenSystem::Finish(uint32_t index) {
  Record& r = *records_[index];
  // A nested tween that ran its course may be needed for the next loop, while one completed by
  // Kill(true) ends for good.
  const bool replays = r.parent != 0 && !r.completeAsked;
  r.completeAsked = false;
  // Set before the callback runs, so inside it the tween's own handle is already stale and killing
  // it again does nothing.
  if (!replays) r.ended = true;
  if (!r.onComplete) return;
  // Moved out so that the callback may replace itself; the slot outlives the call.
  std::function<void()> callback = std::move(r.onComplete);
  r.onComplete = nullptr;
  callback();
  // Put back for the sequence's next loop, unless the callback has set a new one in the meantime.
  if (replays && !r.onComplete) r.onComplete = std::move(callback);
}

// Kill with completing: jump to the end, then the callback.
void TweenSystem::Complete(uint32_t index) {
  Record& r = *records_[index];
  if (TargetLost(r)) {
    r.ended = true;
    return;
  }
  if (r.isSequence) {
    // Makes the record stale for handles right away and tells DriveSteps to play up to the full
    // duration.
    r.completeAsked = true;
    if (r.busy) return;  // the drive under way plays the rest, then finishes it
    r.started = true;
    // Plays only what is left of the current loop: steps already done are skipped, and further
    // loops are not started.
    DriveSteps(index, r.duration);
    if (r.ended) return;  // killed by one of its own callbacks meanwhile
  } else {
    Object* target = r.target.index != 0 ? FindLiveObject(r.target) : nullptr;
    // The start value is not read, even if the tween never played, since the end value does not
    // depend on it.
    Write(r, target, r.to);
    // Lets Finish end a nested tween too, where it would otherwise keep it for replay.
    r.completeAsked = true;
  }
  Finish(index);
}

void TweenSystem::Sweep() {
  size_t kept = 0;
  // Packs the list in place and keeps its order; `kept` never passes the entry being read, so
  // nothing unread is overwritten.
  for (uint32_t index : playing_) {
    Record& r = *records_[index];
    if (!r.inUse) continue;  // freed with its sequence
    if (r.parent != 0) {     // its sequence plays it now
      r.listed = false;
      continue;
    }
    if (!r.Alive()) {
      Free(index);
      continue;
    }
    playing_[kept++] = index;
  }
  playing_.resize(kept);
}

bool TweenSystem::TargetLost(const Record& r) const {
  // Index 0 marks a record bound to nothing, which can never lose its target.
  return r.target.index != 0 && FindLiveObject(r.target) == nullptr;
}

// The casts follow the property, which the maker chose by the target's type.
void TweenSystem::ReadStart(Record& r, Object* target) {
  switch (r.property) {
    case Property::LocalY: r.from.x = static_cast<Transform*>(target)->localPosition().y; break;
    case Property::LocalPosition: r.from = static_cast<Transform*>(target)->localPosition(); break;
    case Property::LocalScale: r.from = static_cast<Transform*>(target)->localScale(); break;
    case Property::AnchoredPosition:
      r.from = glm::vec3(static_cast<RectTransform*>(target)->anchoredPosition(), 0.0f);
      break;
    case Property::AnchoredX: r.from.x = static_cast<RectTransform*>(target)->anchoredPosition().x; break;
    // The y position goes into from.x, the component in which the maker put the end value.
    case Property::AnchoredY: r.from.x = static_cast<RectTransform*>(target)->anchoredPosition().y; break;
    case Property::Custom: r.from.x = r.getter(); break;
  }
}

void TweenSystem::Write(Record& r, Object* target, glm::vec3 value) {
  // The target is used without a null test: the makers of all properties but Custom refuse a null
  // one, and Custom does not touch it.
  switch (r.property) {
    case Property::LocalY: {
      auto* transform = static_cast<Transform*>(target);
      // Read afresh at each write, so x and z keep what others gave them, such as another tween or
      // game code.
      glm::vec3 p = transform->localPosition();
      p.y = value.x;
      transform->SetLocalPosition(p);
      break;
    }
    case Property::LocalPosition: static_cast<Transform*>(target)->SetLocalPosition(value); break;
    case Property::LocalScale: static_cast<Transform*>(target)->SetLocalScale(value); break;
    case Property::AnchoredPosition:
      static_cast<RectTransform*>(target)->SetAnchoredPosition({value.x, value.y});
      break;
    case Property::AnchoredX: {
      auto* rect = static_cast<RectTransform*>(target);
      // The other axis is passed through unchanged, which lets an X and a Y tween run on one
      // widget together.
      rect->SetAnchoredPosition({value.x, rect->anchoredPosition().y});
      break;
    }
    case Property::AnchoredY: {
      auto* rect = static_cast<RectTransform*>(target);
      rect->SetAnchoredPosition({rect->anchoredPosition().x, value.x});
      break;
    }
    case Property::Custom: r.setter(value.x); break;
  }
}

// [SECTION] handle operations

void TweenSystem::Kill(const TweenHandle& handle, bool complete) {
  Record* r = Resolve(handle);
  if (r == nullptr || !r->Alive()) return;
  if (complete) {
    Complete(handle.index_);
  } else {
    // Only a flag: the slot is freed by the sweep, on its own or with the sequence that holds it.
    r->ended = true;
  }
}

TweenSystem::Record* TweenSystem::Buildable(const Sequence& sequence, const char* operation) {
  Record* s = Resolve(sequence);
  if (s == nullptr || !s->Alive()) {
    Log::Warning(std::string("Sequence::") + operation +
                 ": the sequence has ended or was never made; make one with Tweens::NewSequence()");
    return nullptr;
  }
  // A nested sequence is closed as well, because AddTween has already counted its length into the
  // parent's duration.
  if (s->started || s->parent != 0) {
    Log::Warning(std::string("Sequence::") + operation +
                 ": the sequence already plays; add its steps in the frame it is made, before nesting it");
    return nullptr;
  }
  return s;
}

void TweenSystem::InsertStep(Record& sequence, Step step, bool atFront) {
  auto& steps = sequence.steps;
  // upper_bound places a step after those with an equal start: into starts 0, 1, 1, 2 a new 1 goes
  // just before the 2. A prepended step goes in front even when its length is 0 and the others did
  // not move.
  auto at = atFront ? steps.begin()
                    : std::upper_bound(steps.begin(), steps.end(), step.start,
                                       [](double start, const Step& s) { return start < s.start; });
  steps.insert(at, std::move(step));
}

void TweenSystem::AddTween(const Sequence& sequence, const TweenHandle& child, Placement placement, float time,
                           const char* operation) {
  Record* s = Buildable(sequence, operation);
  if (s == nullptr) return;
  Record* c = Resolve(child);
  if (c == nullptr || !c->Alive()) {
    Log::Warning(std::string("Sequence::") + operation + ": the tween has ended or was never made");
    return;
  }
  // Refusing the sequence itself and anything already nested keeps each record under one parent,
  // so Render and Free cannot go round in a circle.
  if (c == s || c->parent != 0 || c->started) {
    Log::Warning(std::string("Sequence::") + operation +
                 ": the tween already plays, on its own or in a sequence; add tweens in the frame they are made");
    return;
  }
  if (c->loops < 0) {
    Log::Warning(std::string("Sequence::") + operation + ": an endless tween plays once inside a sequence");
    // Must precede the span below: with loops at -1, a duration of 2 would count as -2.
    c->loops = 1;
  }
  c->parent = sequence.index_;
  // The full time taken in the sequence: a delay of 0.5 and 3 loops of 1 second make 3.5.
  const double span = c->delay + c->duration * c->loops;
  double start = 0.0;
  switch (placement) {
    case Placement::Append:
      start = s->duration;
      s->groupStart = start;
      break;
    case Placement::Join:
      // groupStart is left as it is, so several joined tweens in a row share one start.
      start = s->groupStart;
      break;
    case Placement::Prepend:
      // Shifting all steps by the same amount keeps them sorted and frees the time from 0 to span
      // for the new one.
      for (Step& step : s->steps) step.start += span;
      s->duration += span;
      s->groupStart = 0.0;
      break;
    case Placement::Insert:
      // A negative time becomes 0, and so does NaN, since the comparison inside std::max is then
      // false.
      start = std::max(0.0f, time);
      s->groupStart = start;
      break;
  }
  // A shorter joined tween changes nothing, a longer one extends the loop: 2 seconds appended and
  // 3 joined give 3, where the next Append starts.
  s->duration = std::max(s->duration, start + span);
  InsertStep(*s, Step{start, child.index_, {}, false}, placement == Placement::Prepend);
}

void TweenSystem::AddCallback(const Sequence& sequence, std::function<void()> callback, double time,
                              const char* operation) {
  Record* s = Buildable(sequence, operation);
  if (s == nullptr) return;
  // A negative time means the end of the sequence. A later time extends it: at 3 in a sequence of
  // 2 seconds, the duration becomes 3. groupStart is not moved.
  const double start = time < 0.0 ? s->duration : time;
  s->duration = std::max(s->duration, start);
  InsertStep(*s, Step{start, 0, std::move(callback), false}, false);
}

void TweenSystem::AddInterval(const Sequence& sequence, float seconds, bool prepend, const char* operation) {
  Record* s = Buildable(sequence, operation);
  if (s == nullptr) return;
  // A gap has no step of its own; it exists only in the duration and the shifted starts.
  const double gap = ValidDuration(seconds);
  if (prepend) {
    for (Step& step : s->steps) step.start += gap;
    s->groupStart = 0.0;
  } else {
    // A following Join starts with the gap, a following Append after it: a gap of 1 after 2
    // seconds puts them at 2 and 3.
    s->groupStart = s->duration;
  }
  s->duration += gap;
}

}  // namespace engine
