// The tween system: owns every tween and sequence of an engine and plays them
// once per frame, at the engine's tween phase (after Update, routines and
// delayed calls, before LateUpdate).
//
// Timing: a tween made before the tween phase of a frame plays from that phase,
// which counts the whole frame; one made later (in a completion callback or in
// LateUpdate) plays from the next frame. Its start value is read when it starts
// playing, after its delay. Tweens run in scaled game time unless told
// otherwise; tweens inside a sequence run on the sequence's clock.
//
// Ownership: records live in a pool of slots reused after a tween ends; a frame
// of steady play allocates nothing. Callers hold weak handles (tween.h). A
// tween whose target object is destroyed ends silently: no callback, and its
// target is never touched again. Callbacks may make, kill and complete other
// tweens (and their own); what they make plays from the next frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/loop/engine.h"
#include "engine/scene/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

class RectTransform;
class Transform;

class TweenSystem final : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The engine's tween system, added at the tween phase if it has none yet.
  static TweenSystem& Of(Engine& engine);
  // The running engine's tween system, added on first use.
  static TweenSystem& Current();
  // The system that handles refer to, or nullptr when none exists.
  static TweenSystem* Live() { return live_; }

  void OnPhase(FramePhase phase) override;
  // A loading point: room for twice the slots made so far.
  void KeepHeadroom() override;

  // Makers; each returns a stale handle (and logs) when the target is null.
  Tween LocalMoveY(Transform* target, float to, float duration);
  Tween LocalMove(Transform* target, glm::vec3 to, float duration);
  Tween Scale(Transform* target, float to, float duration);  // uniform
  Tween Scale(Transform* target, glm::vec3 to, float duration);
  Tween AnchorPos(RectTransform* target, glm::vec2 to, float duration);
  Tween AnchorPosX(RectTransform* target, float to, float duration);
  Tween AnchorPosY(RectTransform* target, float to, float duration);
  // Any float through a getter and a setter. The tween is bound to `target`
  // (it ends silently once the object is gone); with none it is bound to nothing.
  Tween To(const Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
           float duration);
  Sequence NewSequence();

  // The ease given to new tweens (out-quadratic unless changed).
  Ease defaultEase() const { return defaultEase_; }
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

  // Ends every tween and sequence; with `complete`, each first jumps to its end.
  void KillAll(bool complete = false);
  // Ends the tweens and sequences bound to `target`, nested ones included (their
  // sequences play on without them). Returns how many ended.
  int KillTweensOf(const Object* target, bool complete = false);
  // Tweens and sequences not yet ended, nested ones included.
  size_t ActiveCount() const;
  // Slots made so far (the pool grows, never shrinks).
  size_t PoolSize() const { return records_.size() - 1; }

 private:
  template <class Self>
  friend class TweenSettings;
  friend class TweenHandle;
  friend class Tween;
  friend class Sequence;

  enum class Property : uint8_t { LocalY, LocalPosition, LocalScale, AnchoredPosition, AnchoredX, AnchoredY, Custom };
  enum class Outcome : uint8_t { Running, Completed, Lost };
  enum class Placement : uint8_t { Append, Join, Prepend, Insert };
  struct Step;
  struct Record;
  struct Listed {
    uint32_t index;
    uint32_t generation;
  };

  // [SECTION] storage
  uint32_t Allocate(bool sequence);
  void FitListsToRecords();  // room in the frame walk's lists for every slot
  void Free(uint32_t index);
  Record* Resolve(const TweenHandle& handle) const;
  // The live system's record of a handle while it has not ended, else nullptr.
  static Record* Find(const TweenHandle& handle);
  Tween MakeTween(const Object* target, Property property, glm::vec3 to, float duration);
  template <class H>
  H HandleOf(uint32_t index) const;

  // [SECTION] playing
  void Advance(uint32_t index, double delta);
  Outcome Render(uint32_t index, double time);
  Outcome RenderTween(Record& r, double time);
  Outcome RenderSequence(uint32_t index, double time);
  void DriveSteps(uint32_t index, double time);
  void Rewind(Record& sequence);
  void Finish(uint32_t index);
  void Complete(uint32_t index);
  void Sweep();
  bool TargetLost(const Record& r) const;
  void ReadStart(Record& r, Object* target);
  void Write(Record& r, Object* target, glm::vec3 value);

  // [SECTION] handle operations
  void Kill(const TweenHandle& handle, bool complete);
  Record* Buildable(const Sequence& sequence, const char* operation);
  void AddTween(const Sequence& sequence, const TweenHandle& child, Placement placement, float time,
                const char* operation);
  void AddCallback(const Sequence& sequence, std::function<void()> callback, double time, const char* operation);
  static void InsertStep(Record& sequence, Step step, bool atFront);
  void AddInterval(const Sequence& sequence, float seconds, bool prepend, const char* operation);

  static TweenSystem* live_;
  static uint32_t nextEpoch_;

  // Pool: slot 0 is never used, so index 0 names nothing.
  std::vector<std::unique_ptr<Record>> records_;
  uint32_t firstFree_ = 0;
  uint32_t epoch_ = 0;
  // Records played by the frame walk, in the order they were made.
  std::vector<uint32_t> playing_;
  // Made since the last walk; they join `playing_` at the next one.
  std::vector<Listed> made_;
  Ease defaultEase_ = kDefaultEase;
};

}  // namespace engine
