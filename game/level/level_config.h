// Level descriptions: the read-only data a level is built from.
//
// One LevelConfig per level number, stored as JSON under the content folder
// ("Level/Level_7" is content/Level/Level_7.json); environment sets are shared
// by many levels and stored by name (content/Enviroment/<Name>.json).
// Templates are referenced by their resource path ("Road/Straight10"); an
// empty path means none. Positions are world units, rotations Euler degrees.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/foundation/game_enums.h"

namespace Tobrenn::Halvick {

// A resource path of a template; empty means none.
using TemplatePath = std::string;

// One road segment. The last entry of a road makes no piece: it only marks
// where the destination segment stands.
struct SegmentInfo {
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  TemplatePath prefab;     // its tag tells the kind ("Turn" for a quarter turn)
  bool isReverse = false;  // mirrored across its length axis: local scale (-1, 1, 1)
};

// A wall or single obstacle.
struct ObstacleInfo {
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  TemplatePath prefab;
};

// A loose cube on the road.
struct CubeInfo {
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  TemplatePath prefab;  // none: the object factory's standard cube
};

// A coin.
struct ObjectInfo {
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
};

// A power-up; a loaded description holds only Magnet and SpeedUp.
struct CollectableInfo {
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  CollectableType type = CollectableType::Magnet;
};

// A decoration placement: only x and z of the position are used.
struct TransformInfo {
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  glm::vec3 scale{1.0f};
};

// Terrain and decoration shared by many levels, identified by its asset name.
struct EnviromentSetting {
  std::string name;                     // the asset name; equal names keep the terrain standing
  TemplatePath terrainPrefab;           // always set
  std::vector<TemplatePath> dercoPrefab;  // at least one
};

struct LevelConfig {
  std::vector<SegmentInfo> roads;  // at least three entries, in path order
  std::vector<ObstacleInfo> obstacles;
  std::vector<CubeInfo> cubes;
  std::vector<ObjectInfo> coins;
  std::vector<CollectableInfo> items;
  std::shared_ptr<const EnviromentSetting> enviroment;  // none: the environment manager's default set
  std::vector<TransformInfo> dercoObjects;             // empty: the default decoration layout
};

}  // namespace Tobrenn::Halvick
