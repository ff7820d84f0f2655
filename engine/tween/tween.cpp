/*
 * Carries out the calls on tween and sequence handles. A handle holds no tween data here: settings
 * and queries look its record up in TweenSystem on each call, and do nothing or return a neutral
 * value when it is gone. Sequence building goes to the live system, together with a placement or
 * time and the operation's name. Settings and builders return a handle so calls can be chained,
 * but delay and loops must be set before a tween joins a sequence.
 */
#include "engine/tween/tween.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tween_system.h"

namespace engine {

// [SECTION] TweenHandle

bool TweenHandle::IsActive() const { return TweenSystem::Find(*this) != nullptr; }

bool TweenHandle::IsPlaying() const {
  const auto* r = TweenSystem::Find(*this);
  return r != nullptr && !r->paused;
}

void TweenHandle::Kill(bool complete) const {
  if (TweenSystem* system = TweenSystem::Live()) system->Kill(*this, complete);
}

void TweenHandle::Pause() const {
  if (auto* r = TweenSystem::Find(*this)) r->paused = true;
}

void TweenHandle::Play() const {
  if (auto* r = TweenSystem::Find(*this)) r->paused = false;
}

float TweenHandle::Duration() const {
  const auto* r = TweenSystem::Find(*this);
  // 0 stands for a tween that is gone as well as for a zero duration; IsActive tells them apart.
  return r != nullptr ? static_cast<float>(r->duration) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
  const auto* r = TweenSystem::Find(*this);
  return r != nullptr ? r->loop : 0;
}

// [SECTION] TweenSettings

template <class Self>
Self TweenSettings<Self>::SetDelay(float seconds) const {
  auto* r = TweenSystem::Find(*this);
  if (r == nullptr) return self();
  // A nonzero parent marks a tween already placed in a sequence; its delay then stays as it was
  // and only a warning is logged.
  if (r->parent != 0) {
    Log::Warning("Tween::SetDelay: the tween is in a sequence already; set its delay before adding it");
  } else {
    // Written so that NaN fails the comparison too and becomes 0, like a negative delay.
    r->delay = seconds > 0.0f ? seconds : 0.0f;
  }
  return self();
}

template <class Self>
Self TweenSettings<Self>::SetLoops(int loops) const {
  auto* r = TweenSystem::Find(*this);
  if (r == nullptr) return self();
  if (r->parent != 0) {
    Log::Warning("Tween::SetLoops: the tween is in a sequence already; set its loops before adding it");
  } else {
    // SetLoops(-5) stores -1, SetLoops(0) stores 1 and SetLoops(3) stores 3, so the record never
    // gets 0 or another negative count from here.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  }
  return self();
}

template <class Self>
Self TweenSettings<Self>::SetUnscaledTime(bool unscaled) const {
  if (auto* r = TweenSystem::Find(*this)) r->unscaled = unscaled;
  return self();
}

template <class Self>
Self TweenSettings<Self>::OnComplete(std::function<void()> callback) const {
  // Replaces an earlier callback rather than adding to it; when the tween is gone the new one is
  // dropped.
  if (auto* r = TweenSystem::Find(*this)) r->onComplete = std::move(callback);
  return self();
}

// The member templates are defined in this source file, so other files can link to them only
// through these instantiations. Another handle type built on TweenSettings needs its own line
// here.
template class TweenSettings<Tween>;
template class TweenSettings<Sequence>;

// [SECTION] Tween

Tween Tween::SetEase(Ease ease) const {
  // Ease::Count or a larger cast value becomes kDefaultEase, which keeps the index into the ease
  // table in range.
  if (auto* r = TweenSystem::Find(*this)) r->ease = ease < Ease::Count ? ease : kDefaultEase;
  return *this;
}

// [SECTION] Sequence

namespace {

// Building needs the system; a handle outlives it only after its engine is gone.
TweenSystem* Builder(const char* operation) {
  TweenSystem* system = TweenSystem::Live();
  if (system == nullptr) Log::Warning(std::string("Sequence::") + operation + ": no tween system is running");
  return system;
}

}  // namespace

Sequence Sequence::Append(const TweenHandle& tween) const {
  if (auto* s = Builder("Append")) s->AddTween(*this, tween, TweenSystem::Placement::Append, 0.0f, "Append");
  return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
  if (auto* s = Builder("Join")) s->AddTween(*this, tween, TweenSystem::Placement::Join, 0.0f, "Join");
  return *this;
}

Sequence Sequence::Prepend(const TweenHandle& tween) const {
  if (auto* s = Builder("Prepend")) s->AddTween(*this, tween, TweenSystem::Placement::Prepend, 0.0f, "Prepend");
  return *this;
}

Sequence Sequence::Insert(float time, const TweenHandle& tween) const {
  if (auto* s = Builder("Insert")) s->AddTween(*this, tween, TweenSystem::Placement::Insert, time, "Insert");
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (auto* s = Builder("AppendInterval")) s->AddInterval(*this, seconds, false, "AppendInterval");
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
  if (auto* s = Builder("PrependInterval")) s->AddInterval(*this, seconds, true, "PrependInterval");
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  // The -1.0 takes the place of a time. InsertCallback raises its time to at least 0, so a
  // caller's negative time cannot be mistaken for it.
  if (auto* s = Builder("AppendCallback")) s->AddCallback(*this, std::move(callback), -1.0, "AppendCallback");
  return *this;
}

Sequence Sequence::InsertCallback(float time, std::function<void()> callback) const {
  if (auto* s = Builder("InsertCallback")) {
    s->AddCallback(*this, std::move(callback), time > 0.0f ? time : 0.0f, "InsertCallback");
  }
  return *this;
}

Sequence Sequence::SetTarget(const Object* target) const {
  // Stores the id, not the pointer, so the record does not refer to the object's memory; null
  // resets the target to a default id.
  if (auto* r = TweenSystem::Find(*this)) r->target = target != nullptr ? target->Id() : ObjectId{};
  return *this;
}

}  // namespace engine
