// A bot that plays the built level through the engine's scripted input, as a
// finger would: the first touch starts the level, then horizontal drags steer.
// Each frame it reads the level's trigger volumes ahead of the player on the
// path (cubes and piles to gather, walls with their column masks, blocks,
// hills and zones to avoid) and drags toward the offset the steering planner
// picks. Drags are limited to a sideways speed a hand could manage.
//
// Drive it by calling BeforeFrame() before every engine frame. It reads the
// scene only through weak references; it owns nothing in the scene.
#pragma once

#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "game/autopilot/path_track.h"
#include "game/autopilot/road_feature.h"
#include "game/autopilot/steering_planner.h"

class GameController;
class Obstacle;

namespace autopilot {

struct LevelOutcome {
  int level = 0;
  bool won = false;
  int coins = 0;        // picked up in the level
  int multiplier = 0;   // as the game reports it
  double seconds = 0.0;  // of game time from the first touch to the outcome
  int cubesLeft = 0;
  int cubesGathered = 0;   // picked up on the way
  int cubesAtFinish = -1;  // in the column at the first bonus step; -1 when it never got there
};

// A weaker player than the bot: it steers for where it wanted to be
// `reactionDelay` seconds ago, and misses its aim by a wandering error of up
// to `noise` units (drawn from `seed`, apart from the game's own generator).
struct PlayerSkill {
  float reactionDelay = 0.0f;
  float noise = 0.0f;
  uint32_t seed = 1;
};

class Autopilot {
 public:
  explicit Autopilot(engine::ScriptedInput& input, PlannerSettings settings = {}, PlayerSkill skill = {});

  // Looks at the scene and queues this frame's finger events.
  void BeforeFrame();

  // The outcome of the level played, once it ended (until the next level starts).
  const std::optional<LevelOutcome>& outcome() const { return outcome_; }
  // Forgets the outcome read, so a replayed level number reports afresh.
  void ForgetOutcome() { outcome_.reset(); }
  bool playing() const { return phase_ == Phase::Playing; }
  // Features read from the current level (for tests and the tool's log).
  const std::vector<RoadFeature>& features() const { return features_; }

 private:
  enum class Phase { Waiting, Playing, Finished };
  struct Tracked {
    engine::Ref<engine::BoxCollider> collider;
    engine::Ref<Obstacle> obstacle;
    int hint = -1;
    // The footprint's corners on the track as last measured, from `box` and
    // the hint then: most pieces stand still, and measuring is dear.
    glm::vec4 box{0.0f};  // min x, min z, max x, max z
    int boxHint = -2;
    TrackCoordinates corners[4];
  };

  bool StartLevel(GameController& game);
  void Steer(GameController& game);
  void Refresh(Tracked& tracked, RoadFeature& feature);
  int StackCount(GameController& game) const;
  // Closes the rating dialog over the menu, a tap at a time; false when none is up.
  bool CloseRatingDialog();
  GameController* Game();

  // The aim of a weaker player: the target of `reactionDelay` ago plus its error.
  float Aim(float target, float dt);

  engine::ScriptedInput& input_;
  engine::Ref<GameController> game_;
  PlayerSkill skill_;
  std::vector<float> aims_;  // ring of the last targets, one per frame of the reaction delay
  size_t aimAt_ = 0;
  std::mt19937 noiseRandom_;
  float error_ = 0.0f;       // the aim's error now
  float errorGoal_ = 0.0f;   // where the error wanders to
  float errorLeft_ = 0.0f;   // seconds until it picks a new goal
  glm::vec2 dialogTap_{0.0f};
  bool dialogPressed_ = false;
  double dialogWaitUntil_ = 0.0;
  int lastCount_ = 0;
  int gathered_ = 0;
  int atFinish_ = -1;
  float finishAlong_ = 1e30f;
  SteeringPlanner planner_;
  Phase phase_ = Phase::Waiting;
  std::unique_ptr<PathTrack> track_;
  std::vector<RoadFeature> features_;
  std::vector<Tracked> tracked_;
  int followerHint_ = -1;
  glm::vec2 finger_{0.0f};
  bool fingerDown_ = false;
  double startTime_ = 0.0;
  std::optional<LevelOutcome> outcome_;
};

}  // namespace autopilot
