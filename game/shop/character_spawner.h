// The shop's preview stage: the selected cube skin on one point and the
// selected character on another; only the point of the open tab is shown.
// A single-instance manager of the shop scene, made and destroyed with it.
//
// Ownership: the previews are children of their points. Closing the shop may
// hand the character preview over to the player, who re-parents it into the
// play scene; the spawner's reference then points at the player's object
// until the next SpawnChacracter, so the shop never destroys it once handed.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/foundation/singleton.h"

class CharacterSpawner : public Singleton<CharacterSpawner> {
 public:
  static constexpr const char* kTypeName = "CharacterSpawner";

  // Set in the scene.
  engine::Ref<engine::Transform> characterPoint;  // shown on the characters tab only
  engine::Ref<engine::Transform> cubePoint;       // shown on the cubes tab only
  engine::Ref<engine::GameObject> currentCharacter;
  engine::Ref<engine::GameObject> currentCube;

  engine::GameObject* CurrentCharacter() const { return currentCharacter.get(); }
  engine::GameObject* CurrentCube() const { return currentCube.get(); }

  // Destroys the character preview, if any, and makes the template named by
  // `prefab` (a resource path) under the character point.
  void SpawnChacracter(std::string_view prefab);
  // Makes the template named by `prefab` under the cube point, at its origin.
  void SpawnCube(std::string_view prefab);
  // The cube preview's material.
  void ChangeCube(std::shared_ptr<engine::Material> mat);
  // Tab 0 shows the cube point, tab 1 the character point; others change nothing.
  void OnTabChange(int tabIdx);
};
