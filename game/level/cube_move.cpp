/*
 * Trigger contacts switch the flight on and off, and Update moves the object only while it is on.
 */
#include "game/level/cube_move.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/foundation/tag.h"
#include "game/level/move_towards.h"

using Tobrenn::Halvick::Tag;

void CubeMove::SetTarget(engine::Transform* newTarget) {
  target = newTarget;
  isMagnet = true;
}

void CubeMove::Stop() { isMagnet = false; }

void CubeMove::Update() {
  if (!isMagnet) return;
  engine::Transform* goal = target.get();
  if (goal == nullptr) return;  // the detector went with its player
  // The goal is read anew each frame, so a moving one is followed; a frame of 0.02 s covers at
  // most 0.6 units.
  transform()->SetPosition(
      Tobrenn::Halvick::MoveTowards(transform()->position(), goal->position(), speed * engine::Time::DeltaTime()));
}

void CubeMove::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(Tag::TAG_PLAYER)) {
    Stop();
  } else if (other.CompareTag(Tag::TAG_DETECTOR)) {
    SetTarget(other.transform());
  }
}
