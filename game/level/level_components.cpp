#include "game/level/level_components.h"

#include "engine/resource/component_registry.h"
#include "engine/resource/field_reader.h"
#include "game/level/game_controller.h"

namespace Tobrenn::Halvick {

void RegisterLevelComponents() {
  engine::ComponentRegistry::Register<GameController>("GameController", [](engine::FieldReader& r, GameController& c) {
    r.Field("player", c.player)
        .Field("waypointGroup", c.waypointGroup)
        .Field("roadGroup", c.roadGroup)
        .Field("obstacleGroup", c.obstacleGroup)
        .Field("cubeGroup", c.cubeGroup)
        .Field("coinGroup", c.coinGroup)
        .Field("itemGroup", c.itemGroup)
        .Field("roadTextures", c.roadTextures)
        .Field("foamColorActive", c.foamColorActive)
        .Field("foamColorDisable", c.foamColorDisable);
  });
}

}  // namespace Tobrenn::Halvick
