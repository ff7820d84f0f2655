// Making tweens from game code: Tweens::LocalMoveY(transform, 1.5f, 0.2f).
//
// Every maker works on the running engine's tween system and adds the system to
// the engine (at its tween phase) on first use, so nothing has to be set up.
// Each returns a weak handle (tween.h); chain the settings onto it:
//   Tweens::Scale(button, 1.0f, 0.75f).SetEase(Ease::OutBounce).OnComplete(...);
#pragma once

#include <functional>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace engine {

class Tweens {
 public:
  // Local height (the y of the local position).
  static Tween LocalMoveY(Transform* target, float to, float duration) {
    return TweenSystem::Current().LocalMoveY(target, to, duration);
  }
  static Tween LocalMove(Transform* target, glm::vec3 to, float duration) {
    return TweenSystem::Current().LocalMove(target, to, duration);
  }
  // Local scale, uniform or per axis.
  static Tween Scale(Transform* target, float to, float duration) {
    return TweenSystem::Current().Scale(target, to, duration);
  }
  static Tween Scale(Transform* target, glm::vec3 to, float duration) {
    return TweenSystem::Current().Scale(target, to, duration);
  }
  // A widget's anchored position, or one of its coordinates.
  static Tween AnchorPos(RectTransform* target, glm::vec2 to, float duration) {
    return TweenSystem::Current().AnchorPos(target, to, duration);
  }
  static Tween AnchorPosX(RectTransform* target, float to, float duration) {
    return TweenSystem::Current().AnchorPosX(target, to, duration);
  }
  static Tween AnchorPosY(RectTransform* target, float to, float duration) {
    return TweenSystem::Current().AnchorPosY(target, to, duration);
  }
  // Any float, bound to `target` (nullptr: bound to nothing).
  static Tween To(const Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                  float duration) {
    return TweenSystem::Current().To(target, std::move(getter), std::move(setter), to, duration);
  }
  static Sequence NewSequence() { return TweenSystem::Current().NewSequence(); }

  static void KillAll(bool complete = false) { TweenSystem::Current().KillAll(complete); }
  // Ends what animates `target` (or is bound to it); returns how many ended.
  static int Kill(const Object* target, bool complete = false) {
    return TweenSystem::Current().KillTweensOf(target, complete);
  }
  static Ease DefaultEase() { return TweenSystem::Current().defaultEase(); }
  static void SetDefaultEase(Ease ease) { TweenSystem::Current().SetDefaultEase(ease); }
};

}  // namespace engine
