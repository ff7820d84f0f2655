/*
 * Runs a rider on a column of cubes: touch steers sideways while a follower carries the player
 * along the path, and trigger contacts grow, shrink or end the run. The shared state is the cube
 * list, ordered from the bottom up, with a rest height per cube that the handlers adjust before
 * they start tweens. Cubes lost to zones, hills, walls or the final steps are unparented and
 * dropped from the list. Wins and crashes are reported to GameController, whose state gates
 * steering, skid marks and the zone routine. Start must run before ResetState, which uses what it
 * finds.
 */
#include "game/player/player_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resource/instantiate.h"
#include "engine/resource/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_queries.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_events.h"
#include "game/data/database_loader.h"
#include "game/foundation/game_enums.h"
#include "game/foundation/tag.h"
#include "game/level/camera_controller.h"
#include "game/level/game_controller.h"
#include "game/level/object_pooler.h"
#include "game/level/obstacle.h"
#include "game/ui/ui_controller.h"

using Tobrenn::Halvick::Tag;

namespace {

// Some heights count one unit per cube directly, such as index + 0.5 in AppendCube, so this value
// cannot change alone.
constexpr float kCubeHeight = 1.0f;
constexpr float kMaxOffset = 2.0f;          // steering reach either side of the path
constexpr float kIntensityStep = 0.005f;    // sensitivity per settings level
constexpr float kPopDuration = 0.35f;       // the character's drop onto a grown stack
constexpr float kSpeedBoost = 5.0f;         // units per second per speed-up
// Must equal kHillCubes times kCubeHeight: the cubes given up fill exactly the height on which the
// rest then stand.
constexpr float kHillHeight = 4.0f;         // cubes a hill costs, and its height
constexpr int kHillCubes = 4;
constexpr float kHillSettleTime = 0.25f;    // first cube off a hill's far end
constexpr float kHillSettleDelta = 0.05f;   // each cube above it a little later
// Compared with a squared distance, which saves a square root: 0.75 x 0.75 = 0.5625.
constexpr float kSlopeReachSquared = 0.5625f;  // 0.75 units from the slope's origin
constexpr float kSlopeLift = 1.5f;
constexpr float kSlopeUpTime = 0.2f;
constexpr float kSlopeDownTime = 0.1f;
constexpr float kStepLevelTolerance = 0.5f;  // a bonus step level with the bottom cube
constexpr float kCameraStepTime = 0.35f;
constexpr float kSkidMinDistanceSquared = 0.25f;  // lay a mark every 0.5 units
constexpr int kDeadVariations = 3;
constexpr size_t kStackReserve = 64;  // pickups rarely grow the list past this
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// The nearest integer, exact halves to the even neighbour.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// Without a controller the state reads None, so tests for Playing fail. A caller that looks for
// None has to check the controller itself, as Update does.
GameState CurrentState() {
  GameController* controller = GameController::Instance();
  return controller != nullptr ? controller->state : GameState::None;
}

}  // namespace

// [SECTION] life cycle

void PlayerController::Awake() {
  _coinCollected = SafeInt(0);
  _coinMultiplier = SafeInt(0);
  // Invoke uses these names, so they must match the strings in CollectMagnet and SpeedUp.
  RegisterMethod("DisableMagnet", [this] { DisableMagnet(); });
  RegisterMethod("StopSpeedUp", [this] { StopSpeedUp(); });
}

void PlayerController::OnEnable() { ListenToFollower(); }

// Dropping the connection lets OnEnable make a new one later.
void PlayerController::OnDisable() { finishListener_.Disconnect(); }

// Also from Start, for a follower set after the player became active.
void PlayerController::ListenToFollower() {
  Tobrenn::WaypointMove* follower = waypointMove.get();
  // An existing connection is kept, because a second one would report the finish twice.
  if (follower == nullptr || finishListener_.Connected()) return;
  finishListener_ = follower->OnFinish().Connect([this] { WaypointMoveFinish(); });
}

// Finds the camera, collider and effects first, then makes the first cube, the chosen character
// and the skid trail. Without a loader the settings level and the character index are both 0.
void PlayerController::Start() {
  ListenToFollower();
  moveVector = glm::vec3(0.0f);
  _mCubeList.clear();
  _mCubeList.reserve(kStackReserve);

  _mCamera = engine::Camera::main();
  _mCollider = GetComponent<engine::BoxCollider>();
  _mEffect = GetComponent<PlayerEffectManager>();

  DatabaseLoader* loader = DatabaseLoader::Instance();
  ChangeIntensity(loader != nullptr ? loader->GameSetting().intensity() : 0);

  InitBeginCube();

  const size_t character = loader != nullptr ? static_cast<size_t>(loader->PlayerData().CurrentCharacter()) : 0;
  ObjectPooler* pooler = ObjectPooler::Instance();
  // An index beyond the catalogue adds no model, and animator calls are then skipped. A negative
  // index becomes huge in the cast to size_t and fails the same test.
  if (pooler != nullptr && character < pooler->ShopConfig().characterItems.size()) {
    auto prefab = engine::Resources::LoadTemplate(pooler->ShopConfig().characterItems[character].prefab);
    engine::GameObject* model = prefab != nullptr ? engine::Instantiate(prefab.get(), characterHolder.get()) : nullptr;
    if (model != nullptr) _mAnimator = model->GetComponentInChildren<engine::Animator>(true);
  }
  // Lifts the rider by one unit for the first cube, starting from the height the template gave the
  // holder.
  if (engine::Transform* holder = characterHolder.get()) holder->Translate(kUp * kCubeHeight);

  _mLastSkidPos = transform()->position() + _mSkidmarkOffset;
  MakeSkidmark();
}

void PlayerController::InitBeginCube() {
  ObjectPooler* pooler = ObjectPooler::Instance();
  engine::GameObject* cube = pooler != nullptr ? pooler->GetCube() : nullptr;
  // Without a pooler the stack starts empty.
  if (cube == nullptr) return;
  AppendCube(cube->transform(), 0);
}

// Makes `cube` stack entry `index`: a child of the player at its rest height,
// its collider off so it meets nothing on the road.
void PlayerController::AppendCube(engine::Transform* cube, int index) {
  if (auto* collider = cube->GetComponent<engine::Collider>()) collider->SetEnabled(false);
  cube->SetParent(transform());
  // The cube's origin is its middle, so entry 2 rests at 2.5 with its top at 3, which is where the
  // rider stands on three cubes.
  const float height = static_cast<float>(index) + 0.5f * kCubeHeight;
  cube->SetLocalPosition({0.0f, height, 0.0f});
  cube->SetLocalRotation(kIdentity);
  // The rest height is kept beside the transform because the transform's own height changes during
  // a tween.
  _mCubeList.emplace_back(cube, height);
}

// Makes a new trail and tints it with the selected cube's colour. Without a prefab both references
// end up empty and no marks are laid; a cube index beyond the list leaves the trail's own colour.
void PlayerController::MakeSkidmark() {
  engine::GameObject* trail = skidMarkPrefab ? engine::Instantiate(skidMarkPrefab) : nullptr;
  skidmarkGO = trail;
  _mSkidmark = trail != nullptr ? trail->GetComponentInChildren<engine::SkidMarks>(true) : nullptr;
  engine::SkidMarks* marks = _mSkidmark.get();
  DatabaseLoader* loader = DatabaseLoader::Instance();
  if (marks == nullptr || loader == nullptr) return;
  const auto& cubes = loader->PlayerData().CubeItems();
  const size_t current = static_cast<size_t>(loader->PlayerData().CurrentCube());
  if (current < cubes.size()) marks->SetColor(cubes[current].Color());
}

// Brings the player back to a fresh start with one new cube. Routines, delayed calls and tweens
// are stopped before the positions are set, because one still running would overwrite them.
void PlayerController::ResetState() {
  if (PlayerEffectManager* effect = _mEffect.get()) effect->Reset();
  _mSkidmarkOffset = glm::vec3(0.0f);
  moveVector = glm::vec3(0.0f);
  _deltaTime = 0.0f;
  // Only the entries go; the cube objects are not destroyed here. ObjectPooler::CLear does that
  // for the cubes it handed out.
  _mCubeList.clear();
  _coinCollected = SafeInt(0);
  _coinMultiplier = SafeInt(0);

  // What a level left running ends here rather than in the next level: the
  // zone routine, the power-up endings (run now), and the flags whose leaving
  // report may never come once the level is torn down.
  if (destroyCoroutine) StopCoroutine(destroyCoroutine);
  destroyCoroutine = {};
  CancelInvoke();
  isDestroyZone = false;
  isOnSlope = false;
  isImpact = false;
  engine::Tweens::Kill(transform());  // a slope's lift or drop
  if (Tobrenn::WaypointMove* follower = waypointMove.get()) {
    follower->ResetSpeed();
    follower->Reset();
  }
  if (PlayerEffectManager* effect = _mEffect.get()) effect->StopSpeedUp();

  // The follower's own reset has put the carrier at the origin; this centres the player on it
  // again.
  transform()->SetLocalPosition(glm::vec3(0.0f));
  transform()->SetLocalRotation(kIdentity);
  if (engine::Transform* detector = coinDetector.get()) detector->gameObject()->SetActive(false);
  if (engine::Transform* visual = magnet.get()) visual->gameObject()->SetActive(false);
  // Undoes the lifts from hills and final steps, which raise the collider's centre by 4 and by 1.
  LiftCollider(0.5f * kCubeHeight);

  engine::Camera* camera = _mCamera.get();
  if (camera != nullptr) {
    // The rise is stopped before the camera is reset, or it would keep pulling the view to the old
    // height.
    cameraRise_.Kill();
    if (auto* follow = camera->GetComponent<CameraController>()) follow->Reset();
  }
  if (engine::Animator* animator = _mAnimator.get()) {
    // A trigger set after the level ended must not play in the next one.
    for (int32_t trigger : {Anim_Property_Jump, Anim_Property_Falling, Anim_Property_Win, Anim_Property_Dead}) {
      animator->ResetTrigger(trigger);
    }
    animator->Play(Anim_Property_Idle);
  }
  // Relies on the list having been emptied above, since the new cube is stored as entry 0.
  InitBeginCube();

  if (engine::Transform* holder = characterHolder.get()) {
    engine::Tweens::Kill(holder);
    holder->SetLocalPosition({0.0f, kCubeHeight, 0.0f});
    holder->SetLocalRotation(kIdentity);
  }
  if (engine::Animator* animator = _mAnimator.get()) {
    animator->transform()->SetLocalPosition(glm::vec3(0.0f));
    animator->transform()->SetLocalRotation(kIdentity);
  }
  if (camera != nullptr) {
    engine::Transform* view = camera->transform();
    // Everything attached to the camera goes, so nothing that has to outlive a reset may be its
    // child. Objects are destroyed at the end of the frame, so the child indexes hold during the
    // loop.
    for (int i = 0; i < view->childCount(); ++i) engine::Destroy(view->GetChild(i)->gameObject());
  }
  // The old trail goes first, because MakeSkidmark overwrites the reference to it.
  engine::Destroy(skidmarkGO);
  MakeSkidmark();
}

// [SECTION] operations

int PlayerController::CoinCollected() const { return _coinCollected.GetValue(); }

// Maps the number of destination triggers met to the payout factor: 0 gives 0, 1 and 2 give 1, 3
// gives 2, 11 gives 10 and 12 gives 12.
int PlayerController::CoinMultiplier() const {
  const int n = _coinMultiplier.GetValue();
  if (n <= 0) return 0;  // no bonus step reached: the level pays nothing
  if (n == 1 || n == 12) return n;
  return n - 1;
}

// Starts from the default each time, so repeated calls do not add up: level 4 gives the default
// plus 4 x 0.005 = 0.02.
void PlayerController::ChangeIntensity(int intensityLevel) {
  speedModifier = static_cast<float>(intensityLevel) * kIntensityStep + speedModifierDefault;
}

void PlayerController::SetPath(std::vector<engine::Ref<engine::Transform>> path) {
  if (Tobrenn::WaypointMove* follower = waypointMove.get()) follower->Waypoints(std::move(path));
}

// Replaces the rider's model. The old one is found through its Animator, and that reference is
// cleared before the null test, so passing null leaves no model and later animator calls do
// nothing.
void PlayerController::ChangeCharacter(engine::GameObject* obj) {
  if (engine::Animator* animator = _mAnimator.get()) engine::Destroy(animator->gameObject());
  _mAnimator = nullptr;
  if (obj == nullptr) return;
  obj->transform()->SetParent(characterHolder.get(), false);
  obj->transform()->SetLocalPosition(glm::vec3(0.0f));
  obj->transform()->SetLocalRotation(kIdentity);
  _mAnimator = obj->GetComponentInChildren<engine::Animator>(true);
}

// Changes the cubes now on the stack and the trail; cubes still on the road keep their material.
// Entries whose object is gone are passed over.
void PlayerController::ChangeCube(std::shared_ptr<engine::Material> mat, engine::Color skidMarkColor) {
  for (const CacheCube& entry : _mCubeList) {
    engine::Transform* cube = entry.transform.get();
    if (cube == nullptr) continue;
    if (auto* renderer = cube->GetComponent<engine::MeshRenderer>()) renderer->SetMaterial(mat);
  }
  if (engine::SkidMarks* marks = _mSkidmark.get()) marks->SetColor(skidMarkColor);
}

// [SECTION] steering and the frame

void PlayerController::Update() {
  // Only the first touch counts, both for starting the level and for steering.
  if (engine::Input::touchCount() == 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  switch (touch.phase) {
    case engine::TouchPhase::Began: {
      if (engine::UiEvents::IsPointerOverWidget(touch.fingerId)) return;
      GameController* controller = GameController::Instance();
      // A press starts the level only from the state None; during play or after the finish it does
      // nothing here.
      if (controller == nullptr || controller->state != GameState::None) return;
      controller->StartGame();
      if (UIController* ui = UIController::Instance()) ui->ShowGuidePanel(false);
      if (Tobrenn::WaypointMove* follower = waypointMove.get()) follower->StartMove();
      return;
    }
    case engine::TouchPhase::Moved: {
      if (engine::UiEvents::IsPointerOverWidget(touch.fingerId) || CurrentState() != GameState::Playing) return;
      // The clamped value is what gets stored, so a drag past the edge is not saved up: from 1.9,
      // a drag worth 0.3 ends at 2.0, and dragging back moves the player at once.
      moveVector.x = std::clamp(moveVector.x + touch.deltaPosition.x * speedModifier, -kMaxOffset, kMaxOffset);
      moveVector.y = transform()->localPosition().y;  // a slope's lift stays
      moveVector.z = 0.0f;
      transform()->SetLocalPosition(moveVector);
      return;
    }
    default:
      return;
  }
}

// Runs after the follower's Update, so marks are laid at this frame's position. The second part
// picks a new idle variation each time idleRandomDuration of play has passed.
void PlayerController::LateUpdate() {
  if (CurrentState() != GameState::Playing) return;
  _mCurrentSkidPos = transform()->position() + _mSkidmarkOffset;
  const glm::vec3 travelled = _mCurrentSkidPos - _mLastSkidPos;
  if (glm::dot(travelled, travelled) >= kSkidMinDistanceSquared) {
    if (engine::SkidMarks* marks = _mSkidmark.get()) lastSkid = marks->AddSkidMark(_mCurrentSkidPos, kUp, lastSkid);
    // Advances only when a mark is laid, so short steps add up: at 0.3 units a frame, the second
    // frame reaches 0.6 and lays one.
    _mLastSkidPos = _mCurrentSkidPos;
  }

  _deltaTime += engine::Time::DeltaTime();
  if (_deltaTime >= idleRandomDuration) {
    if (engine::Animator* animator = _mAnimator.get()) {
      animator->SetInteger(Anim_Property_Idle, engine::Random::Range(0, idleStateNumber));
    }
    _deltaTime = 0.0f;
  }
}

// [SECTION] end of the level

void PlayerController::WaypointMoveFinish() {
  // Reaching the end of the path is a win, however many cubes are left.
  if (GameController* controller = GameController::Instance()) controller->FinishGame(true);
  if (PlayerEffectManager* effect = _mEffect.get(); effect != nullptr && _mCamera) {
    effect->PlayVictoryEffect(_mCamera->transform());
  }
  // The follower reports a share of estimated time, which need not be exactly 1 here, so the bar
  // is set to full.
  if (UIController* ui = UIController::Instance()) ui->CompletePercent(1.0f);
  SetAnimatorTrigger(Anim_Property_Win);
}

// Ends the level as lost. Nothing is halted here directly: the follower, the steering and the zone
// routine each stop once the state is no longer Playing.
void PlayerController::Crash() {
  if (GameController* controller = GameController::Instance()) controller->FinishGame(false);
  const int variation = engine::Random::Range(0, kDeadVariations);
  if (engine::Animator* animator = _mAnimator.get()) animator->SetInteger(Anim_Property_Dead_Random, variation);
  SetAnimatorTrigger(Anim_Property_Dead);
}

// [SECTION] trigger dispatch

void PlayerController::OnTriggerEnter(engine::Collider& other) {
  // At most one branch runs, and an unknown tag is ignored. Both wall kinds play the impact effect
  // before the outcome is known, so a crash has it too.
  const std::string& tag = other.gameObject()->tag();
  if (tag == Tag::TAG_CUBE) {
    HandleCubeCollision(other);
  } else if (tag == Tag::TAG_OBSTACLE) {
    if (PlayerEffectManager* effect = _mEffect.get()) effect->PlayImpactEffect();
    HandleObstacleCollision(other);
  } else if (tag == Tag::TAG_OBSTACLE_SINGLE) {
    if (PlayerEffectManager* effect = _mEffect.get()) effect->PlayImpactEffect();
    HandleObstacleSingleCollision(other);
  } else if (tag == Tag::TAG_DESTROY) {
    // The two zone kinds differ only in the time between lost cubes.
    EnterDestroyZone(DestroyDuration);
  } else if (tag == Tag::TAG_DESTROY_HOLE) {
    EnterDestroyZone(DestroyHoleDuration);
  } else if (tag == Tag::TAG_DESTINATION) {
    HandleDestinationCollision(other);
  } else if (tag == Tag::TAG_COIN) {
    CollectCoin(other);
  } else if (tag == Tag::TAG_ITEM) {
    CollectMagnet(other);
  } else if (tag == Tag::TAG_HILL) {
    EnterHill();
  } else if (tag == Tag::TAG_SLOPE) {
    EnterSlope(other);
  } else if (tag == Tag::TAG_SPEEDUP) {
    SpeedUp();
  }
}

// Leaving matters only for contacts that hold a state: zones, hills, slopes and single obstacles.
void PlayerController::OnTriggerExit(engine::Collider& other) {
  const std::string& tag = other.gameObject()->tag();
  if (tag == Tag::TAG_DESTROY || tag == Tag::TAG_DESTROY_HOLE) {
    // Both kinds start the water particles, so leaving either stops them.
    isDestroyZone = false;
    if (PlayerEffectManager* effect = _mEffect.get()) effect->StopWaterEffect();
  } else if (tag == Tag::TAG_HILL) {
    LeaveHill();
  } else if (tag == Tag::TAG_SLOPE) {
    LeaveSlope();
  } else if (tag == Tag::TAG_OBSTACLE_SINGLE) {
    // Lets HandleObstacleSingleCollision react to the next single obstacle.
    isImpact = false;
  }
}

// [SECTION] pickups

void PlayerController::HandleCubeCollision(engine::Collider& other) {
  // The pickup's height gives the number of cubes in it. A pile of 3 met with 2 cubes stacked
  // gives the rider a rest height of 5; the holder is put at 6 and drops from there.
  const float h = other.bounds().Size().y;
  // Taken before anything is added, because the rider's height and the new cube's index both build
  // on the old count.
  const int c = CubeCount();
  if (engine::Transform* holder = characterHolder.get()) {
    const float rest = h + static_cast<float>(c);
    holder->SetLocalPosition({0.0f, rest + kCubeHeight, 0.0f});
    MoveHeight(holder, rest, kPopDuration, engine::Ease::OutBack);
  }
  UIController* ui = UIController::Instance();
  const int n = RoundHalfEven(h);
  // A single cube moves onto the stack itself. A taller pile is one object, so it is hidden and n
  // new cubes take its place.
  if (n < 2) {
    engine::Transform* cube = other.transform();
    AppendCube(cube, c);
    if (ui != nullptr) ui->ShowPopupText(ScreenPoint(cube->position()));
  } else {
    const glm::vec3 pile = other.transform()->position();
    ObjectPooler* pooler = ObjectPooler::Instance();
    for (int i = 0; i < n; ++i) {
      other.gameObject()->SetActive(false);
      engine::GameObject* cube = pooler != nullptr ? pooler->GetCube() : nullptr;
      if (cube == nullptr) continue;
      // The count grows with each pass: on 2 cubes, a pile of 3 fills entries 2, 3 and 4, at
      // heights 2.5, 3.5 and 4.5.
      AppendCube(cube->transform(), CubeCount());
      if (ui != nullptr) ui->ShowPopupText(ScreenPoint(pile + static_cast<float>(i) * kUp));
    }
  }
  // During a jump the trigger is not set again, so pickups in quick succession do not ask for
  // another one.
  if (!IsAnimatorInState(STATE_NAME_JUMP)) SetAnimatorTrigger(Anim_Property_Jump);
  if (PlayerEffectManager* effect = _mEffect.get()) effect->PlayCubeCollect();
}

// The coin is hidden, not destroyed, and its transform still gives the place where the pickup is
// shown.
void PlayerController::CollectCoin(engine::Collider& other) {
  ++_coinCollected;
  other.gameObject()->SetActive(false);
  if (UIController* ui = UIController::Instance()) ui->ShowCoinPickup(ScreenPoint(other.transform()->position()));
  if (PlayerEffectManager* effect = _mEffect.get()) effect->PlayCoinCollect();
}

void PlayerController::CollectMagnet(engine::Collider& other) {
  other.gameObject()->SetActive(false);
  if (engine::Transform* detector = coinDetector.get()) detector->gameObject()->SetActive(true);
  if (engine::Transform* visual = magnet.get()) visual->gameObject()->SetActive(true);
  if (PlayerEffectManager* effect = _mEffect.get()) effect->PlayItemCollect();
  // The ending is a delayed call; ResetState cancels it and hides the detector and the visual
  // itself.
  Invoke("DisableMagnet", MagnetTime);
}

void PlayerController::DisableMagnet() {
  if (engine::Transform* detector = coinDetector.get()) detector->gameObject()->SetActive(false);
  if (engine::Transform* visual = magnet.get()) visual->gameObject()->SetActive(false);
  if (PlayerEffectManager* effect = _mEffect.get()) effect->StopItemEffect();
}

// Each pickup adds 5, so two in a row take the follower from 15 to 25. StopSpeedUp returns to the
// default in one step.
void PlayerController::SpeedUp() {
  if (Tobrenn::WaypointMove* follower = waypointMove.get()) follower->moveSpeed += kSpeedBoost;
  Invoke("StopSpeedUp", SpeedTime);
  if (PlayerEffectManager* effect = _mEffect.get()) effect->PlaySpeedUp();
}

void PlayerController::StopSpeedUp() {
  if (Tobrenn::WaypointMove* follower = waypointMove.get()) follower->ResetSpeed();
  if (PlayerEffectManager* effect = _mEffect.get()) effect->StopSpeedUp();
}

// [SECTION] destroy zones, hills and slopes

void PlayerController::EnterDestroyZone(float duration) {
  // A zone entered while another routine runs replaces it, so cubes are not taken at two rates at
  // once. The flag must be set before the new routine starts, because the routine tests it first.
  if (destroyCoroutine) StopCoroutine(destroyCoroutine);
  isDestroyZone = true;
  destroyCoroutine = StartCoroutine(DestroyZone(duration));
}

// Takes the bottom cube at once and one more each `duration` while the player
// stays inside; ends when the player leaves, or once the level is over (so a
// crash elsewhere is never followed by a second one here).
engine::Routine PlayerController::DestroyZone(float duration) {
  const engine::WaitForSeconds wait{duration};
  if (PlayerEffectManager* effect = _mEffect.get()) effect->PlayWaterEffect();
  for (;;) {
    // Tested again after each wait, since the player may have left the zone or the level may have
    // ended meanwhile.
    if (!isDestroyZone || CurrentState() != GameState::Playing) co_return;
    if (PlayerEffectManager* effect = _mEffect.get()) effect->PlayWaterSplashEffect();
    const int c = CubeCount();
    if (c > 0) {
      // The lost cube is detached and hidden, not destroyed.
      if (engine::Transform* cube = _mCubeList.front().transform.get()) {
        cube->SetParent(nullptr);
        cube->gameObject()->SetActive(false);
      }
      if (engine::Transform* holder = characterHolder.get()) {
        // The drop lasts as long as the wait, so the stack comes to rest as the next cube is due.
        // With 3 cubes the rider sinks to 2.
        MoveHeight(holder, static_cast<float>(c - 1) * kCubeHeight, duration, engine::Tweens::DefaultEase());
      }
      _mCubeList.erase(_mCubeList.begin());
      for (CacheCube& entry : _mCubeList) {
        // Lowered from the stored rest height, because the cube may still be moving: 2.5 becomes
        // 1.5 even if the previous drop is unfinished.
        entry.targetPosition -= kCubeHeight;
        if (engine::Transform* cube = entry.transform.get()) {
          MoveHeight(cube, entry.targetPosition, duration, engine::Tweens::DefaultEase());
        }
      }
    }
    // Losing the last cube ends the level without another wait, and so does entering with an empty
    // stack.
    if (_mCubeList.empty()) {
      Crash();
      co_return;
    }
    co_await wait;
  }
}

void PlayerController::EnterHill() {
  // Four cubes are spent and one must remain to ride on, so 5 cubes get over the hill and 4 crash.
  if (CubeCount() < kHillCubes + 1) {
    Crash();
    return;
  }
  for (int i = 0; i < kHillCubes; ++i) {
    // The lowest four stay behind in the world. The others keep their heights, so the former fifth
    // cube, at 4.5, now has its underside at 4, level with the hilltop.
    if (engine::Transform* cube = _mCubeList.front().transform.get()) cube->SetParent(nullptr);
    _mCubeList.erase(_mCubeList.begin());
  }
  // The collider and the skid marks follow the new lowest cube, four units up.
  LiftCollider(_mCollider ? _mCollider->center().y + kHillHeight : kHillHeight);
  _mSkidmarkOffset.y += kHillHeight;
}

void PlayerController::LeaveHill() {
  LiftCollider(_mCollider ? _mCollider->center().y - kHillHeight : -kHillHeight);
  _mSkidmarkOffset.y -= kHillHeight;
  const int m = CubeCount();
  for (int i = 0; i < m; ++i) {
    CacheCube& entry = _mCubeList[static_cast<size_t>(i)];
    entry.targetPosition -= kHillHeight;
    SettleTween(entry.transform.get(), entry.targetPosition, kHillSettleTime + kHillSettleDelta * static_cast<float>(i));
  }
  if (engine::Transform* holder = characterHolder.get()) {
    SettleTween(holder, holder->localPosition().y - kHillHeight,
                kHillSettleTime + kHillSettleDelta * static_cast<float>(m));
  }
}

void PlayerController::EnterSlope(engine::Collider& other) {
  const glm::vec3 d = transform()->position() - other.transform()->position();
  // The distance includes the height difference. A contact beyond it leaves isOnSlope false, so
  // LeaveSlope ignores it as well.
  if (glm::dot(d, d) > kSlopeReachSquared) return;
  MoveHeight(transform(), kSlopeLift, kSlopeUpTime, engine::Tweens::DefaultEase());
  isOnSlope = true;
}

// Brings the player down to 0, but only if EnterSlope lifted it.
void PlayerController::LeaveSlope() {
  if (!isOnSlope) return;
  MoveHeight(transform(), 0.0f, kSlopeDownTime, engine::Tweens::DefaultEase());
  isOnSlope = false;
}

// [SECTION] obstacles and destination

void PlayerController::KnockOff(Strike struck, int timing) {
  // Takes out the struck cubes and closes the gaps. With 5 cubes and entries 1 and 2 struck, entry
  // 0 stays at 0.5, entry 3 falls from 3.5 to 1.5, entry 4 from 4.5 to 2.5, and the rider settles
  // at 3. The callers deal with crashes before they get here.
  const int c = CubeCount();
  int lost = 0;
  // Grows along the survivors, so the column lands from the bottom up. From a timing of 6 on, odd
  // entries add nothing: with no cube struck, entries 1 and 2 share one duration and entries 3 and
  // 4 the next.
  float duration = TWEEN_OBSTACLE_START_TIME;
  for (int i = 0; i < c; ++i) {
    CacheCube& entry = _mCubeList[static_cast<size_t>(i)];
    engine::Transform* cube = entry.transform.get();
    if (struck(i)) {
      if (cube != nullptr) cube->SetParent(nullptr);  // stays at the obstacle
      ++lost;
      continue;
    }
    // At this point lost is the number of struck cubes below this one, which is how many units it
    // has to fall.
    entry.targetPosition -= static_cast<float>(lost);
    SettleTween(cube, entry.targetPosition, duration);
    // With a tall remainder the survivors settle in pairs.
    if (!(i % 2 == 1 && timing >= 6)) duration += TWEEN_OBSTACLE_TIME_DELTA;
  }
  SettleTween(characterHolder.get(), static_cast<float>(c - lost), duration);
  // Goes from the top down, so that erasing does not shift the entries still to be checked. Struck
  // cubes are recognised by their missing parent, and destroyed ones are dropped with them.
  for (int i = c - 1; i >= 0; --i) {
    engine::Transform* cube = _mCubeList[static_cast<size_t>(i)].transform.get();
    if (cube == nullptr || cube->parent() == nullptr) _mCubeList.erase(_mCubeList.begin() + i);
  }
  if (!IsAnimatorInState(STATE_NAME_FALLING)) SetAnimatorTrigger(Anim_Property_Falling);
}

void PlayerController::HandleObstacleCollision(engine::Collider& other) {
  const int c = CubeCount();
  // An empty stack has no top cube, and the mask below would be shifted by -1.
  if (c == 0) return;
  const Obstacle* wall = other.gameObject()->GetComponentInParent<Obstacle>();
  const glm::vec3 size = other.bounds().Size();
  // A wall turned by 90 degrees has its width along world z, so the larger side gives the number
  // of columns.
  const int columns = static_cast<int>(std::max(size.x, size.z));
  const glm::vec3 p = transform()->position();
  const glm::vec3 o = other.transform()->position();
  const glm::vec3 r = other.transform()->right();
  // The player's signed distance from the wall's origin, measured along the wall's own right axis,
  // so turned walls need no special case.
  const float s = (p.x - o.x) * r.x + (p.z - o.z) * r.z;
  // With 5 columns, s = 1.2 gives 1 + 2 = 3, while s = -2.6 gives -3 + 2 = -1, clamped to 0. The
  // inner max keeps the upper bound from falling below 0 when the wall is less than a unit wide.
  const int colIndex = std::clamp(RoundHalfEven(s) + columns / 2, 0, std::max(columns - 1, 0));

  // A column the wall's data does not cover strikes nothing.
  const bool known = wall != nullptr && colIndex < static_cast<int>(wall->holePosition.size());
  const uint32_t mask = known ? wall->GetHolePosition(colIndex) : 0u;
  const bool counted = wall != nullptr && colIndex < static_cast<int>(wall->cubeNumber.size());
  // Affects only the rhythm of the fall in KnockOff, not which cubes are struck.
  const int timing = c - (counted ? wall->GetCubeNunber(colIndex) : 0);

  // Masks describe cubes 0 to 31: the top cube of a taller stack is out of reach.
  const int top = c - 1;
  // A struck top cube ends the level. With bits 0 and 1 set, a stack of 2 crashes, while a stack
  // of 3 loses two and rides on. The test against 32 also keeps the shift within the mask's width.
  if (top < 32 && ((mask >> top) & 1u) != 0) {
    Crash();
    return;
  }
  KnockOff(Strike{mask, 0}, timing);
}

void PlayerController::HandleObstacleSingleCollision(engine::Collider& other) {
  // Further contacts are ignored until OnTriggerExit clears the flag, so one obstacle does not
  // take cubes twice.
  if (isImpact) return;
  isImpact = true;
  const int a = RoundHalfEven(other.bounds().Size().y);
  const int c = CubeCount();
  // The stack must be taller than the obstacle: at height 2, a stack of 3 gets through and a stack
  // of 2 crashes.
  if (a >= c) {
    Crash();
    return;
  }
  KnockOff(Strike{0u, a}, c - a);
}

void PlayerController::HandleDestinationCollision(engine::Collider& other) {
  // Counted before the tests below, so steps that take no cube also raise the number
  // CoinMultiplier maps.
  ++_coinMultiplier;
  engine::Transform* step = other.transform();
  const float colliderHeight = _mCollider ? _mCollider->center().y : 0.5f * kCubeHeight;
  // A step lying more than half a unit below the collider's centre is not in the way: with the
  // centre at 1.5, a step at 0.5 takes no cube.
  if (colliderHeight - step->position().y > kStepLevelTolerance) return;

  const glm::vec3 p = transform()->position();
  const glm::vec3 o = step->position();
  const glm::vec3 f = step->forward();
  // How far the player is past the step's origin along its forward axis, plus half a cube. Moving
  // back by d leaves the centre half a unit before the step: at -0.8, d is -0.3, and the resulting
  // 0.3 forward ends at -0.5.
  const float d = (p.x - o.x) * f.x + (p.z - o.z) * f.z + 0.5f * kCubeHeight;

  if (CubeCount() >= 2) {
    if (engine::Transform* cube = _mCubeList.front().transform.get()) {
      cube->SetParent(nullptr);
      cube->SetPosition(cube->position() - d * cube->forward());
    }
    _mCubeList.erase(_mCubeList.begin());
    // The remaining cubes keep their heights and now ride on the step, so collider, skid marks and
    // camera each go up one unit with the new lowest cube.
    LiftCollider(colliderHeight + kCubeHeight);
    _mSkidmarkOffset.y += kCubeHeight;
    RaiseCamera();
    if (engine::Camera* camera = _mCamera.get()) {
      // The steps lift the camera themselves: the column's framing holds.
      if (auto* follow = camera->GetComponent<CameraController>()) follow->HoldFraming();
    }
    return;
  }
  // The last cube: the rider stops just before the step and the level is won.
  transform()->SetPosition(p - d * transform()->forward());
  // The run ends before the last waypoint, so the win is reported here and not through
  // WaypointMoveFinish.
  if (GameController* controller = GameController::Instance()) controller->FinishGame(true);
  if (PlayerEffectManager* effect = _mEffect.get(); effect != nullptr && _mCamera) {
    effect->PlayVictoryEffect(_mCamera->transform());
  }
  SetAnimatorTrigger(Anim_Property_Win);
}

// [SECTION] helpers

void PlayerController::SettleTween(engine::Transform* target, float height, float duration) {
  MoveHeight(target, height, duration, EaseType);
}

// A newer change of a height replaces the tween still running on it, so the
// latest rest height is where the object ends (an older, longer tween would
// otherwise win at its end).
void PlayerController::MoveHeight(engine::Transform* target, float height, float duration, engine::Ease ease) {
  // Callers pass cubes and the holder unchecked; one that no longer exists simply gets no tween.
  if (target == nullptr) return;
  engine::Tweens::Kill(target);
  engine::Tweens::LocalMoveY(target, height, duration).SetEase(ease);
}

// One unit per step taken, counted from where the camera rests once its rise
// ends: steps taken in quick succession add up.
void PlayerController::RaiseCamera() {
  engine::Camera* camera = _mCamera.get();
  if (camera == nullptr) return;
  engine::Transform* view = camera->transform();
  // Read before the Kill below, which ends the running rise. With a rest height of 4 and the view
  // at 3.4, the next step aims for 5, not 4.4.
  const float from = cameraRise_.IsActive() ? cameraRestHeight_ : view->localPosition().y;
  cameraRestHeight_ = from + kCubeHeight;
  engine::Tweens::Kill(view);
  cameraRise_ = engine::Tweens::LocalMoveY(view, cameraRestHeight_, kCameraStepTime);
}

void PlayerController::SetAnimatorTrigger(int32_t id) {
  if (engine::Animator* animator = _mAnimator.get()) animator->SetTrigger(id);
}

// Without an animator this is false; the callers then set a trigger, which does nothing either.
bool PlayerController::IsAnimatorInState(const char* name) const {
  const engine::Animator* animator = _mAnimator.get();
  return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName(name);
}

// Drops the depth and keeps the screen position. Without a camera the result is (0, 0).
glm::vec2 PlayerController::ScreenPoint(glm::vec3 world) const {
  const engine::Camera* camera = _mCamera.get();
  if (camera == nullptr) return glm::vec2(0.0f);
  const glm::vec3 screen = camera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

// Sets the centre's height outright and keeps x and z, so a caller that wants a change passes the
// current height plus or minus it.
void PlayerController::LiftCollider(float height) {
  engine::BoxCollider* collider = _mCollider.get();
  if (collider == nullptr) return;
  glm::vec3 center = collider->center();
  center.y = height;
  collider->SetCenter(center);
}
