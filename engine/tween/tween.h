// Weak handles to tweens and sequences.
//
// The tween system owns every tween and sequence; a handle only names one. It
// goes stale (IsActive() false, every call a no-op) once its tween has
// completed, been killed or lost its target, and stays stale when the slot is
// reused. A default handle names nothing.
//
// Set a tween's settings (delay, loops, time source, ease) right after making
// it, before it plays. A tween added to a sequence is
// timed by the sequence: give it its delay and loops before adding it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace engine {

class Object;
class TweenSystem;

class TweenHandle {
 public:
  TweenHandle() = default;

  // Not yet completed, killed or ended by the loss of its target. A tween in a
  // sequence stays active as long as the sequence (which may play it again).
  bool IsActive() const;
  // Active and not paused (a delay counts as playing).
  bool IsPlaying() const;
  // Ends the tween. With `complete`, it first jumps to its end values and runs
  // its completion callback (for a sequence: every step still to come, in order).
  // Killing a stale handle does nothing.
  void Kill(bool complete = false) const;
  void Pause() const;
  void Play() const;
  // Seconds of one loop (a sequence: of its steps), without the delay.
  float Duration() const;
  // Loops played to the end so far.
  int CompletedLoops() const;

  // Both name the same slot of the same system (stale handles included).
  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 protected:
  friend class TweenSystem;
  TweenHandle(uint32_t index, uint32_t generation, uint32_t epoch)
      : index_(index), generation_(generation), epoch_(epoch) {}

  uint32_t index_ = 0;  // 0 names nothing
  uint32_t generation_ = 0;
  uint32_t epoch_ = 0;  // which tween system made it
};

// Settings shared by tweens and sequences; each returns the handle for chaining.
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  TweenSettings() = default;

  // Seconds to wait before the first loop starts.
  Self SetDelay(float seconds) const;
  // Plays `loops` times, each loop restarting from the start values; -1 plays
  // without end (inside a sequence: once).
  Self SetLoops(int loops) const;
  // Runs in real time instead of scaled game time.
  Self SetUnscaledTime(bool unscaled = true) const;
  // Runs once after the last loop; not when killed without completing or when
  // the target is lost. Replaces an earlier callback.
  Self OnComplete(std::function<void()> callback) const;

 protected:
  TweenSettings(uint32_t index, uint32_t generation, uint32_t epoch) : TweenHandle(index, generation, epoch) {}
  const Self& self() const { return static_cast<const Self&>(*this); }
};

// One animated value: a transform's or widget's property, or any float.
// A tween is bound to the object it animates and ends silently once that
// object is destroyed.
class Tween : public TweenSettings<Tween> {
 public:
  Tween() = default;
  Tween SetEase(Ease ease) const;

 private:
  friend class TweenSystem;
  Tween(uint32_t index, uint32_t generation, uint32_t epoch) : TweenSettings(index, generation, epoch) {}
};

// Steps with start times: tweens (or sequences), callbacks and the gaps
// between them; one loop lasts until the last step ends. A sequence is built
// before it first plays (at the first tween phase after it is made); steps
// added later are refused with a warning. Its tweens are played by it alone.
class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;

  // After everything already in the sequence.
  Sequence Append(const TweenHandle& tween) const;
  // At the start time of the last appended, prepended or inserted tween or
  // interval (callbacks do not count); at 0 in an empty sequence.
  Sequence Join(const TweenHandle& tween) const;
  // At time 0; everything already in the sequence moves later by its length.
  Sequence Prepend(const TweenHandle& tween) const;
  // At `time` seconds from the sequence's start.
  Sequence Insert(float time, const TweenHandle& tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence PrependInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float time, std::function<void()> callback) const;
  // Ends silently once `target` is destroyed (a sequence is bound to nothing
  // unless told; its tweens are bound to their own targets).
  Sequence SetTarget(const Object* target) const;

 private:
  friend class TweenSystem;
  Sequence(uint32_t index, uint32_t generation, uint32_t epoch) : TweenSettings(index, generation, epoch) {}
};

extern template class TweenSettings<Tween>;
extern template class TweenSettings<Sequence>;

}  // namespace engine
