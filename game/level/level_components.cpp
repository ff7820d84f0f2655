/*
 * Ties the type names written in templates and scenes to component classes, and states which
 * fields of each are read. Plain types hand their member list to a macro, while ObjectPooler,
 * Obstacle and GenerateCoin use a reader function because they load a resource or refuse values
 * out of range. Such a function reads first, then checks r.failed(), so a later check never works
 * on a value that did not read.
 */
#include "game/level/level_components.h"

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resource/component_registry.h"
#include "engine/resource/member_fields.h"
#include "engine/resource/resources.h"
#include "game/data/data_components.h"
#include "game/data/shop_config.h"
#include "game/level/circle_move.h"
#include "game/level/cube_detector.h"
#include "game/level/cube_move.h"
#include "game/level/destination.h"
#include "game/level/enviroment_manager.h"
#include "game/level/game_controller.h"
#include "game/level/generate_coin.h"
#include "game/level/level_content.h"
#include "game/level/object_pooler.h"
#include "game/level/obstacle.h"
#include "game/level/rotator.h"
#include "game/level/terrain_ground.h"
#include "game/level/waypoint_move.h"
#include "game/player/player_controller.h"

namespace Tobrenn::Halvick {

using engine::ComponentRegistry;
using engine::FieldReader;

void RegisterLevelComponents() {
  RegisterShopConfigLoader();  // the object factory's catalogue is a resource
  RegisterLevelContent();  // the environment manager's default set is a resource

  // The macro is given nothing but identifiers, so the members' names are also the field names
  // that content uses; renaming one here means changing the stored scenes too.
  ENGINE_REGISTER_COMPONENT(GameController, player, waypointGroup, roadGroup, obstacleGroup, cubeGroup, coinGroup,
                            itemGroup, roadTextures, foamColorActive, foamColorDisable);
  ENGINE_REGISTER_COMPONENT(EnviromentManager, skyboxList, cloudPrefabs, defaultEnviroment);
  ENGINE_REGISTER_COMPONENT(TerrainGround, variant, flatWidth, riseWidth, reach);
  ComponentRegistry::Register<ObjectPooler>("ObjectPooler", [](FieldReader& r, ObjectPooler& p) {
    r.Field("isCache", p.isCache);
    // A catalogue that does not read leaves the default items (the save-data loader reports it), not a
    // play scene that fails to load.
    r.With("shopConfig", [&](const nlohmann::json& value) {
      // The field holds a path, not the catalogue itself. It is loaded only once it has read as a
      // string, so a wrongly typed value is reported as such and no load is tried.
      std::string path;
      r.Value(value, path);
      if (!r.failed()) p.shopConfig = ObjectPooler::LoadCatalogue(path);
    });
    r.Field("popupTextPrefab", p.popupTextPrefab).Field("popupCoinPrefab", p.popupCoinPrefab);
    r.Field("cubePrefab", p.cubePrefab).Field("coinPrefab", p.coinPrefab);
    r.Field("magnetPrefab", p.magnetPrefab).Field("speedPrefab", p.speedPrefab);
    r.Field("destinationSegPrefab", p.destinationSegPrefab);
    r.Field("destinationSegment", p.destinationSegment).Field("bonusSegment", p.bonusSegment);
  });
  ComponentRegistry::Register<Tobrenn::WaypointMove>("WaypointMove", [](FieldReader& r, Tobrenn::WaypointMove& w) {
    r.Field("moveSpeed", w.moveSpeed);
  });

  ComponentRegistry::Register<Obstacle>("Obstacle", [](FieldReader& r, Obstacle& o) {
    r.Field("holePosition", o.holePosition).Field("cubeNumber", o.cubeNumber);
    if (r.failed()) return;
    // Each list is held to the limit separately, and their lengths are not compared with each
    // other. This comes before the loop so that an overlong list is refused without looking at its
    // counts.
    if (o.holePosition.size() > Obstacle::MAX_COLUMNS || o.cubeNumber.size() > Obstacle::MAX_COLUMNS) {
      r.Fail("a wall has at most " + std::to_string(Obstacle::MAX_COLUMNS) + " columns");
      return;
    }
    // Zero is allowed and means an empty column count; the first count outside the range ends the
    // read, and the message quotes it.
    for (int32_t count : o.cubeNumber) {
      if (count < 0 || count > Obstacle::MAX_CUBE_NUMBER) {
        r.FailAt("cubeNumber", "expected counts of 0 to " + std::to_string(Obstacle::MAX_CUBE_NUMBER) +
                                   ", found " + std::to_string(count));
        return;
      }
    }
  });
  ComponentRegistry::Register<GenerateCoin>("GenerateCoin", [](FieldReader& r, GenerateCoin& g) {
    r.Field("coinPrefab", g.coinPrefab).Field("offsetY", g.offsetY).Field("offsetZ", g.offsetZ);
    r.Field("spacing", g.spacing);
    r.With("rowNumber", [&](const nlohmann::json& value) {
      r.Value(value, g.rowNumber);
      // Both ends are allowed: 0 and 200 pass, -1 and 201 are refused.
      if (!r.failed() && (g.rowNumber < 0 || g.rowNumber > GenerateCoin::MAX_ROWS)) {
        r.Fail("expected 0 to " + std::to_string(GenerateCoin::MAX_ROWS) + " rows, found " +
               std::to_string(g.rowNumber));
      }
    });
  });
  ENGINE_REGISTER_COMPONENT(CubeMove, target, isMagnet);
  ENGINE_REGISTER_COMPONENT(CubeDetector, player);
  ENGINE_REGISTER_COMPONENT(Destination, flameGroup);
  ENGINE_REGISTER_COMPONENT(CircleMove, radius, turnSpeed, moveDirection);
  ENGINE_REGISTER_COMPONENT(Rotator, rotateAxis, speed, forceRotate);
}

}  // namespace Tobrenn::Halvick
