// The player: the column of cubes the character rides on, steering from the
// first finger's drag, the level's coin count and bonus multiplier, the skid
// trail and the character's animation, and everything that happens when the
// player's trigger collider meets a volume on the road.
//
// Geometry: the player object's origin is at road level and it is a child of
// the path follower's object, which carries it; steering only sets its local
// sideways offset (at most 2.0 either side). Cubes are 1.0 high; the stack
// entry at index k rests at local height k + 0.5, and the character holder at
// the number of cubes. A cube's `targetPosition` is its rest height once its
// tweens end, so a change during a tween computes from the rest height.
//
// Life of a level:
//   Start / ResetState   one cube, no coins, multiplier count 0, trail anew
//   first touch          GameController::StartGame, the follower starts
//   play                 steering, trail, idle variation, trigger handling
//   end, exactly once    crash sequence, win on the last bonus step, or the
//                        victory sequence at the end of the path
// ResetState also clears the zone, slope and impact flags, stops a running
// destroy-zone routine and ends the pending power-up calls at once (magnet
// hidden, speed back to the default), so nothing of a finished level reaches
// into the next one.
//
// Height tweens: a new tween of a cube's, the character holder's, the
// player's or the camera's height replaces the one still running on it, so
// the object ends at its latest rest height; the camera's rise per bonus step
// counts from where it rests, so quick steps add up to one unit each.
//
// Walls and stacks of more than 32 cubes: a wall's mask describes cubes 0 to
// 31 from the bottom. Cubes 32 and above are never struck, so the top cube of
// a stack taller than 32 is never reached and such a stack never crashes into
// a wall: the wall strikes exactly the cubes its mask's bits name.
//
// Ownership: the stack's cubes are children of the player object; their
// objects belong to the object factory, which destroys them before each
// rebuild (the entries then refer to nothing). Cubes knocked off stay where
// they fell until that clearing. The trail object is the player's, made anew
// at each reset.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/skid_marks.h"
#include "engine/resource/template_ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/foundation/safe_int.h"
#include "game/level/waypoint_move.h"
#include "game/player/player_effect_manager.h"

// One entry of the stack: a cube and the local height it rests at.
class CacheCube {
 public:
  engine::Ref<engine::Transform> transform;
  float targetPosition;

  CacheCube(engine::Ref<engine::Transform> transform, float lastPosition)
      : transform(transform), targetPosition(lastPosition) {}
};

class PlayerController : public engine::Component {
 public:
  static constexpr const char* STATE_NAME_JUMP = "Jump";
  static constexpr const char* STATE_NAME_FALLING = "Falling";
  static constexpr float MagnetTime = 3.0f;  // seconds until "DisableMagnet"
  static constexpr float SpeedTime = 3.0f;   // seconds until "StopSpeedUp"
  static constexpr engine::Ease EaseType = engine::Ease::OutBounce;  // settles cubes after losses
  static constexpr float TWEEN_OBSTACLE_START_TIME = 0.3f;
  static constexpr float TWEEN_OBSTACLE_TIME_DELTA = 0.15f;
  static constexpr float speedModifierDefault = 0.015f;  // steering at intensity level 0
  static constexpr float DestroyDuration = 0.1f;         // step of a "Destroy" zone
  static constexpr float DestroyHoleDuration = 0.15f;    // step of a "DestroyHole" zone

  static constexpr int32_t Anim_Property_Win = engine::Animator::StringToHash("Win");
  static constexpr int32_t Anim_Property_Falling = engine::Animator::StringToHash("Falling");
  static constexpr int32_t Anim_Property_Jump = engine::Animator::StringToHash("Jump");
  static constexpr int32_t Anim_Property_Idle = engine::Animator::StringToHash("Idle");
  static constexpr int32_t Anim_Property_Dead = engine::Animator::StringToHash("Dead");
  static constexpr int32_t Anim_Property_Dead_Random = engine::Animator::StringToHash("DeadRandom");

  // Set in the scene.
  engine::Ref<Tobrenn::WaypointMove> waypointMove;  // carries the player
  engine::Ref<engine::Transform> characterHolder;   // parent of the character model
  engine::TemplateRef skidMarkPrefab;               // the trail, made once per level
  engine::Ref<engine::Transform> coinDetector;      // active while the magnet runs
  engine::Ref<engine::Transform> magnet;            // the magnet visual, likewise
  int32_t idleStateNumber = 2;                      // idle variations of the character
  float idleRandomDuration = 10.0f;                 // seconds of play between them
  float speedModifier = speedModifierDefault;       // sideways units per pixel of drag

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;      // steering
  void LateUpdate() override;  // trail and idle variation
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Coins picked up in this level.
  int CoinCollected() const;
  // The bonus multiplier from the count n of "Destination" steps entered: n for
  // 1 and 12, n - 1 for other counts; a level that reached no step gives 0.
  int CoinMultiplier() const;

  // Back to the start of a level, after the factory destroyed its cubes and
  // before the rebuild.
  void ResetState();
  // Steering sensitivity: level × 0.005 + 0.015 units per pixel.
  void ChangeIntensity(int intensityLevel);
  // The built level's waypoints, for the follower.
  void SetPath(std::vector<engine::Ref<engine::Transform>> path);
  // Takes over `obj` (the shop's preview character) in place of the character.
  void ChangeCharacter(engine::GameObject* obj);
  // Re-skins the stack and recolours the trail.
  void ChangeCube(std::shared_ptr<engine::Material> mat, engine::Color skidMarkColor);

 private:
  friend struct PlayerControllerProbe;  // tests read and set the level's state

  // [SECTION] set-up
  void ListenToFollower();
  void InitBeginCube();
  void MakeSkidmark();
  void AppendCube(engine::Transform* cube, int index);

  // [SECTION] end of the level
  void WaypointMoveFinish();  // victory at the end of the path
  void Crash();               // the crash sequence

  // [SECTION] pickups and zones
  void HandleCubeCollision(engine::Collider& other);
  void CollectCoin(engine::Collider& other);
  void CollectMagnet(engine::Collider& other);
  void DisableMagnet();
  void SpeedUp();
  void StopSpeedUp();
  void EnterDestroyZone(float duration);
  engine::Routine DestroyZone(float duration);
  void EnterHill();
  void LeaveHill();
  void EnterSlope(engine::Collider& other);
  void LeaveSlope();

  // [SECTION] obstacles and destination
  void HandleObstacleCollision(engine::Collider& other);
  void HandleObstacleSingleCollision(engine::Collider& other);
  void HandleDestinationCollision(engine::Collider& other);
  // Which stack indexes an obstacle strikes: the bottom `bottom` cubes and
  // those whose bit is set in a wall's `mask` (cubes 0 to 31).
  struct Strike {
    uint32_t mask = 0;
    int bottom = 0;
    bool operator()(int index) const { return index < bottom || (index < 32 && ((mask >> index) & 1u) != 0); }
  };
  // The knock-off cascade: strikes, settles the survivors lower cubes first,
  // `timing` (R) shaping the durations.
  void KnockOff(Strike struck, int timing);

  // [SECTION] helpers
  void SettleTween(engine::Transform* target, float height, float duration);
  void MoveHeight(engine::Transform* target, float height, float duration, engine::Ease ease);
  void RaiseCamera();
  void SetAnimatorTrigger(int32_t id);
  bool IsAnimatorInState(const char* name) const;
  glm::vec2 ScreenPoint(glm::vec3 world) const;
  void LiftCollider(float height);
  int CubeCount() const { return static_cast<int>(_mCubeList.size()); }

  // Trail.
  engine::Ref<engine::SkidMarks> _mSkidmark;
  glm::vec3 _mCurrentSkidPos{0.0f};
  glm::vec3 _mLastSkidPos{0.0f};
  int32_t lastSkid = -1;
  glm::vec3 _mSkidmarkOffset{0.0f};  // lift of the trail onto raised ground
  engine::Ref<engine::GameObject> skidmarkGO;

  // Character and scene.
  float _deltaTime = 0.0f;  // seconds of play since the last idle variation
  engine::Ref<engine::Animator> _mAnimator;
  glm::vec3 moveVector{0.0f};  // local position as last set by steering
  engine::Ref<engine::Camera> _mCamera;
  engine::Ref<engine::BoxCollider> _mCollider;
  engine::Ref<PlayerEffectManager> _mEffect;
  engine::Tween cameraRise_;       // the camera's rise of the last bonus step
  float cameraRestHeight_ = 0.0f;  // its local height once that rise ends
  engine::Connection finishListener_;  // ours on the follower's OnFinish, while active

  // The level.
  bool isDestroyZone = false;
  SafeInt _coinCollected{0};
  SafeInt _coinMultiplier{0};  // "Destination" triggers entered
  bool isOnSlope = false;
  bool isImpact = false;
  engine::RoutineHandle destroyCoroutine;
  std::vector<CacheCube> _mCubeList;  // index 0 the bottom cube
};
