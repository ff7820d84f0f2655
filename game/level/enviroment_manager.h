// The world around the road: sky, cloud, terrain and decoration.
//
// Ownership: every object made here is a child of the manager's own object
// and goes with it; the references below are weak and read none once their
// object is destroyed. Pieces of a full environment are made anew each time;
// the levels in between only move, show and hide them (and add any missing).
//
// Choices where authored content leaves a gap:
// - A set with a single decoration template that was also the last one chosen
//   keeps it: there is nothing else to draw.
// - UpdateDercoPosition with no template chosen yet for the set (lastDercoIndex
//   -1, or past the set's list) makes extra pieces from the set's first template.
// - Empty sky or cloud lists, a missing default set or a set without templates
//   leave that part out rather than failing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/resource/template_ref.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/foundation/singleton.h"
#include "game/level/level_config.h"
#include "game/level/terrain_ground.h"

namespace Tobrenn::Halvick {

class EnviromentManager : public Singleton<EnviromentManager> {
 public:
  static constexpr const char* kTypeName = "Tobrenn.Halvick.EnviromentManager";

  // Set in the scene.
  std::vector<std::shared_ptr<engine::Material>> skyboxList;  // sky materials ("Material/Sky_0" ..)
  std::vector<engine::TemplateRef> cloudPrefabs;
  // Used when a level names no set, and for the default decoration layout.
  std::shared_ptr<const EnviromentSetting> defaultEnviroment;

  // The decoration pieces standing now, in the order made.
  std::vector<engine::Ref<engine::Transform>> _mDercoCached;
  engine::Ref<engine::Transform> terrainObject;
  engine::Ref<engine::Transform> cloudObject;
  std::string lastEnviroment;  // name of the set whose terrain stands; empty at first
  int lastDercoIndex = -1;     // template of the last full environment with placements

  // Set-up; runs before the game controller's start-up asks for the first environment.
  void Awake() override;

  // A new sky from the sky list.
  void ChangeSky();
  // Sky, cloud, terrain (when the set changes) and decoration made anew.
  // `enviroment` none: the default set; `dercoObjects` empty: the default layout.
  void GenerateEnviroment(const std::shared_ptr<const EnviromentSetting>& enviroment,
                          const std::vector<TransformInfo>& dercoObjects);
  // The ground the level's road covers: the standing terrain, and any terrain
  // made later, are fitted to it (flat under the road, hills beyond).
  void FitTerrain(std::vector<TerrainGround::Footprint> footprints);
  // The standing terrain's ground, or none.
  TerrainGround* Terrain() const;
  // Moves the standing decoration to the level's placements, hiding spare
  // pieces and making missing ones; empty placements change nothing.
  void UpdateDercoPosition(const std::shared_ptr<const EnviromentSetting>& enviroment,
                           const std::vector<TransformInfo>& dercoObjects);

 private:
  // Destroys the decoration and the cloud; the terrain stays.
  void Clear();
  // A new piece of the template at `path` under the manager, at its template height.
  engine::Transform* MakePiece(const TemplatePath& path);

  std::vector<TerrainGround::Footprint> _roadFootprints;  // of the last level built
};

}  // namespace Tobrenn::Halvick
