#include "game/autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_queries.h"
#include "engine/scene/transform.h"
#include "game/autopilot/autoplay_session.h"
#include "game/foundation/tag.h"
#include "game/level/game_controller.h"
#include "game/level/obstacle.h"
#include "game/level/waypoint_move.h"
#include "game/player/player_controller.h"

namespace autopilot {

namespace {

using Tobrenn::Halvick::Tag;

// Where the finger goes down: the middle of the screen, clear of the HUD's corners.
constexpr float kPressX = 0.5f;
constexpr float kPressY = 0.4f;
// The finger is lifted and put back in the middle before it strays this near an edge.
constexpr float kEdgeMargin = 0.15f;
// Offsets closer than this to the target are not worth a drag.
constexpr float kDeadZone = 1e-3f;
// Apart from the steering finger; and the pause after a tap on the dialog (its button's squash).
constexpr int kDialogFinger = 8;
constexpr double kDialogTapGap = 0.4;
// A touch that has not started the level by then is tried again.
constexpr double kTapAgainAfter = 0.5;
// Where the column is counted for the finish: this far before the first step's volume.
constexpr float kBeforeFirstStep = 3.0f;

std::optional<FeatureKind> KindOfTag(const std::string& tag) {
  if (tag == "Cube") return FeatureKind::Cube;
  if (tag == "Coin") return FeatureKind::Coin;
  if (tag == "Item") return FeatureKind::Magnet;
  if (tag == "SpeedUp") return FeatureKind::SpeedUp;
  if (tag == "Obstacle") return FeatureKind::Wall;
  if (tag == "ObstacleSingle") return FeatureKind::Block;
  if (tag == "Hill") return FeatureKind::Hill;
  if (tag == "Destroy") return FeatureKind::Water;
  if (tag == "DestroyHole") return FeatureKind::Hole;
  if (tag == "Destination") return FeatureKind::Step;
  return std::nullopt;
}

}  // namespace

Autopilot::Autopilot(engine::ScriptedInput& input, PlannerSettings settings, PlayerSkill skill)
    : input_(input), skill_(skill), noiseRandom_(skill.seed), planner_(settings) {}

float Autopilot::Aim(float target, float dt) {
  if (skill_.reactionDelay > 0.0f) {
    const size_t frames = std::max<size_t>(1, static_cast<size_t>(std::lround(skill_.reactionDelay / dt)));
    if (aims_.size() != frames) {
      aims_.assign(frames, target);
      aimAt_ = 0;
    }
    const float late = aims_[aimAt_];
    aims_[aimAt_] = target;
    aimAt_ = (aimAt_ + 1) % frames;
    target = late;
  }
  if (skill_.noise > 0.0f) {
    errorLeft_ -= dt;
    if (errorLeft_ <= 0.0f) {
      std::uniform_real_distribution<float> goal(-skill_.noise, skill_.noise);
      std::uniform_real_distribution<float> hold(0.3f, 0.8f);
      errorGoal_ = goal(noiseRandom_);
      errorLeft_ = hold(noiseRandom_);
    }
    error_ += (errorGoal_ - error_) * std::min(1.0f, dt * 4.0f);
    target += error_;
  }
  return std::clamp(target, -planner_.settings().maxLateral, planner_.settings().maxLateral);
}

bool Autopilot::CloseRatingDialog() {
  const double now = engine::Time::GameTime();
  if (dialogPressed_) {
    input_.Release(kDialogFinger, dialogTap_);
    dialogPressed_ = false;
    dialogWaitUntil_ = now + kDialogTapGap;
    return true;
  }
  if (now < dialogWaitUntil_) return true;
  if (!RatingDialogShown()) return false;
  // As a player would: the close button once it shows (the level waits under the dialog).
  if (const std::optional<glm::vec2> point = RatingDialogClosePoint()) {
    dialogTap_ = *point;
    input_.Press(kDialogFinger, dialogTap_);
    dialogPressed_ = true;
  }
  return true;
}

GameController* Autopilot::Game() {
  // Found once: a search of the scene every frame costs more than the steering.
  if (game_ == nullptr) game_ = engine::FindObjectOfType<GameController>();
  return game_.get();
}

void Autopilot::BeforeFrame() {
  GameController* game = Game();
  if (game == nullptr) return;
  switch (phase_) {
    case Phase::Waiting:
    case Phase::Finished:
      if (game->state != GameState::None || CloseRatingDialog()) break;
      if (StartLevel(*game)) phase_ = Phase::Playing;
      break;
    case Phase::Playing:
      if (game->state == GameState::Finish) {
        PlayerController* player = game->player.get();
        LevelOutcome o;
        o.level = game->CurrentLevel();
        o.won = game->IsWin();
        o.coins = player != nullptr ? player->CoinCollected() : 0;
        o.multiplier = player != nullptr ? player->CoinMultiplier() : 0;
        o.seconds = engine::Time::GameTime() - startTime_;
        o.cubesLeft = StackCount(*game);
        o.cubesGathered = gathered_;
        o.cubesAtFinish = atFinish_;
        outcome_ = o;
        if (fingerDown_) input_.Release(0, finger_);
        fingerDown_ = false;
        phase_ = Phase::Finished;
      } else if (game->state == GameState::Playing) {
        Steer(*game);
      } else if (game->state == GameState::None && engine::Time::GameTime() - startTime_ > kTapAgainAfter) {
        // The touch did not start the level (it began on a widget that was going away): lift and tap again.
        if (fingerDown_) input_.Release(0, finger_);
        fingerDown_ = false;
        phase_ = Phase::Waiting;
      }
      break;
  }
}

bool Autopilot::StartLevel(GameController& game) {
  PlayerController* player = game.player.get();
  if (player == nullptr || player->waypointMove == nullptr) return false;
  Tobrenn::WaypointMove& follower = *player->waypointMove;
  if (follower.waypoints.size() < 2 || StackCount(game) == 0) return false;  // not built, or the player not set up yet

  std::vector<PathPoint> points;
  for (const auto& waypoint : follower.waypoints) {
    if (waypoint == nullptr) return false;
    PathPoint p;
    p.position = waypoint->position();
    if (waypoint->childCount() > 0) p.turnCentre = waypoint->GetChild(0)->position();
    points.push_back(p);
  }
  track_ = std::make_unique<PathTrack>(points);

  features_.clear();
  tracked_.clear();
  std::vector<engine::BoxCollider*> colliders;
  engine::FindObjectsOfType<engine::BoxCollider>(colliders);
  for (engine::BoxCollider* collider : colliders) {
    if (!collider->isTrigger() || collider->transform()->IsChildOf(follower.transform())) continue;
    std::optional<FeatureKind> kind = KindOfTag(collider->gameObject()->tag());
    if (!kind) continue;
    RoadFeature feature;
    feature.kind = *kind;
    Tracked tracked{collider, collider->GetComponent<Obstacle>(), -1};
    Refresh(tracked, feature);
    features_.push_back(std::move(feature));
    tracked_.push_back(tracked);
  }
  followerHint_ = -1;
  outcome_.reset();
  finishAlong_ = 1e30f;
  for (const RoadFeature& f : features_) {
    if (f.kind == FeatureKind::Step) finishAlong_ = std::min(finishAlong_, f.alongMin);
  }
  lastCount_ = StackCount(game);
  gathered_ = 0;
  atFinish_ = -1;
  aims_.clear();
  error_ = errorGoal_ = errorLeft_ = 0.0f;
  startTime_ = engine::Time::GameTime();
  finger_ = {kPressX * static_cast<float>(engine::Screen::width()), kPressY * static_cast<float>(engine::Screen::height())};
  input_.Press(0, finger_);
  fingerDown_ = true;
  return true;
}

void Autopilot::Refresh(Tracked& tracked, RoadFeature& feature) {
  engine::BoxCollider* collider = tracked.collider.get();
  feature.active = collider != nullptr && collider->isActiveAndEnabled();
  if (!feature.active) return;
  const engine::Aabb box = collider->bounds();
  feature.height = box.max.y - box.min.y;
  const glm::vec4 flat{box.min.x, box.min.z, box.max.x, box.max.z};
  if (flat != tracked.box || tracked.hint != tracked.boxHint) {
    tracked.box = flat;
    tracked.boxHint = tracked.hint;
    const glm::vec3 corners[] = {{box.min.x, 0, box.min.z}, {box.max.x, 0, box.min.z}, {box.min.x, 0, box.max.z},
                                 {box.max.x, 0, box.max.z}};
    for (size_t i = 0; i < std::size(corners); ++i) {
      tracked.corners[i] = track_->Project(corners[i], tracked.hint);
      tracked.hint = tracked.corners[i].sample;
    }
  }
  feature.alongMin = feature.lateralMin = 1e30f;
  feature.alongMax = feature.lateralMax = -1e30f;
  for (const TrackCoordinates& c : tracked.corners) {
    feature.alongMin = std::min(feature.alongMin, c.along);
    feature.alongMax = std::max(feature.alongMax, c.along);
    feature.lateralMin = std::min(feature.lateralMin, c.lateral);
    feature.lateralMax = std::max(feature.lateralMax, c.lateral);
  }
  if (feature.kind == FeatureKind::Wall) {
    // The column rule of the wall handling, in track terms: the player's offset
    // along the wall's right axis from its origin is columnOffset + columnSlope * x.
    Obstacle* obstacle = tracked.obstacle.get();
    const engine::Transform* wall = collider->transform();
    const glm::vec3 right = wall->right();
    const float along = 0.5f * (feature.alongMin + feature.alongMax);
    const glm::vec3 onLine = track_->PointAt(along, 0.0f);
    const glm::vec3 lineRight = track_->PointAt(along, 1.0f) - onLine;
    const glm::vec3 origin = wall->position();
    feature.columnOffset = (onLine.x - origin.x) * right.x + (onLine.z - origin.z) * right.z;
    feature.columnSlope = lineRight.x * right.x + lineRight.z * right.z;
    feature.columns = static_cast<int>(std::max(box.max.x - box.min.x, box.max.z - box.min.z));
    feature.masks.assign(static_cast<size_t>(std::max(feature.columns, 0)), 0u);
    for (int i = 0; i < feature.columns && obstacle != nullptr; ++i) {
      feature.masks[static_cast<size_t>(i)] = obstacle->GetHolePosition(i);
    }
  }
}

int Autopilot::StackCount(GameController& game) const {
  PlayerController* player = game.player.get();
  if (player == nullptr) return 0;
  int count = 0;
  const engine::Transform* t = player->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    const engine::GameObject* child = t->GetChild(i)->gameObject();
    if (child->activeInHierarchy() && child->CompareTag(Tag::TAG_CUBE)) ++count;
  }
  return count;
}

void Autopilot::Steer(GameController& game) {
  PlayerController* player = game.player.get();
  if (player == nullptr || player->waypointMove == nullptr || track_ == nullptr) return;
  Tobrenn::WaypointMove& follower = *player->waypointMove;

  PlayerState state;
  TrackCoordinates at = track_->Project(follower.transform()->position(), followerHint_);
  followerHint_ = at.sample;
  state.along = at.along;
  state.lateral = player->transform()->localPosition().x;
  state.cubes = StackCount(game);
  state.forwardSpeed = follower.moveSpeed;
  gathered_ += std::max(0, state.cubes - lastCount_);
  lastCount_ = state.cubes;
  // Between the finish line and the first step nothing is picked up or lost.
  if (atFinish_ < 0 && state.along >= finishAlong_ - kBeforeFirstStep) atFinish_ = state.cubes;

  // Pieces move (circling, spinning) and get picked up: look again at those near.
  const float horizon = planner_.settings().horizon;
  for (size_t i = 0; i < features_.size(); ++i) {
    RoadFeature& f = features_[i];
    if (f.alongMax < state.along - 2.0f || f.alongMin > state.along + horizon + 5.0f) continue;
    Refresh(tracked_[i], f);
  }
  const float dt = engine::Engine::Current().options().fixedDelta;
  const float target = Aim(planner_.Choose(state, features_), dt);

  const float maxStep = planner_.settings().lateralSpeed * dt;
  const float step = std::clamp(target - state.lateral, -maxStep, maxStep);
  if (std::fabs(step) < kDeadZone) return;

  const float width = static_cast<float>(engine::Screen::width());
  if (!fingerDown_) {
    // Back in the middle; the drag goes on from the next frame.
    finger_ = {kPressX * width, kPressY * static_cast<float>(engine::Screen::height())};
    input_.Press(0, finger_);
    fingerDown_ = true;
    return;
  }
  if (finger_.x < kEdgeMargin * width || finger_.x > (1.0f - kEdgeMargin) * width) {
    input_.Release(0, finger_);  // lifted this frame, put down the next
    fingerDown_ = false;
    return;
  }
  finger_.x += step / std::max(player->speedModifier, 1e-4f);
  input_.MoveTo(0, finger_);
}

}  // namespace autopilot
