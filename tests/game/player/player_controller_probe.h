// Test access to the player controller's level state: the one friend of the
// class, shared by every test program that looks inside it.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/render/skid_marks.h"
#include "game/foundation/safe_int.h"
#include "game/player/player_controller.h"

struct PlayerControllerProbe {
  // Sets the level's counts that pickups and bonus steps would set in play.
  static void SetCounts(PlayerController& player, int coins, int destinations) {
    player._coinCollected = SafeInt(coins);
    player._coinMultiplier = SafeInt(destinations);
  }
  static std::vector<CacheCube>& Cubes(PlayerController& p) { return p._mCubeList; }
  static bool IsDestroyZone(const PlayerController& p) { return p.isDestroyZone; }
  static bool IsOnSlope(const PlayerController& p) { return p.isOnSlope; }
  static bool IsImpact(const PlayerController& p) { return p.isImpact; }
  static bool IsZoneRoutineRunning(const PlayerController& p) { return p.IsRunning(p.destroyCoroutine); }
  static glm::vec3 SkidmarkOffset(const PlayerController& p) { return p._mSkidmarkOffset; }
  static engine::SkidMarks* Skidmark(const PlayerController& p) { return p._mSkidmark.get(); }
  static engine::Animator* Animator(const PlayerController& p) { return p._mAnimator.get(); }
  static void SetMoveVector(PlayerController& p, glm::vec3 v) { p.moveVector = v; }
};
