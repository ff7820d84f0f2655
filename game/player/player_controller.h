// The player: rides the cube column along the level's path and keeps the
// level's coin count and bonus multiplier.
//
// Placeholder: only the operations the game controller and the level builder
// call, and the coin counts they read; steering, the column and the trigger
// handling come with the player's own part.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "game/foundation/safe_int.h"

class PlayerController : public engine::Component {
 public:
  void Awake() override;

  // Coins picked up in this level.
  int CoinCollected() const;
  // The bonus multiplier from the number of "Destination" steps entered: n for
  // 1 and 12, n - 1 otherwise; a level lost before the first step earns 0.
  int CoinMultiplier() const;

  // Back to the start of a level (before every rebuild).
  void ResetState();
  // Steering sensitivity from the settings' intensity level.
  void ChangeIntensity(int intensityLevel);
  // Hands the built level's waypoints to the path follower.
  void SetPath(std::vector<engine::Ref<engine::Transform>> path);
  // Takes over the shop's preview character.
  void ChangeCharacter(engine::GameObject* obj);
  // Re-skins the column and recolours the skid marks.
  void ChangeCube(std::shared_ptr<engine::Material> mat, engine::Color skidMarkColor);

 private:
  friend struct PlayerControllerProbe;  // tests set the level's counts

  SafeInt _coinCollected{0};
  SafeInt _coinMultiplier{0};  // "Destination" triggers entered
};
