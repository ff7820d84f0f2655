#include "game/player/player_components.h"

#include "engine/resource/component_registry.h"
#include "game/player/player_controller.h"
#include "game/player/player_effect_manager.h"

void RegisterPlayerComponents() {
  using engine::ComponentRegistry;
  using engine::FieldReader;

  ComponentRegistry::Register<PlayerController>("PlayerController", [](FieldReader& r, PlayerController& p) {
    r.Field("waypointMove", p.waypointMove).Field("characterHolder", p.characterHolder);
    r.Field("skidMarkPrefab", p.skidMarkPrefab).Field("coinDetector", p.coinDetector).Field("magnet", p.magnet);
    r.Field("idleStateNumber", p.idleStateNumber).Field("idleRandomDuration", p.idleRandomDuration);
  });
  ComponentRegistry::Register<PlayerEffectManager>("PlayerEffectManager", [](FieldReader& r, PlayerEffectManager& e) {
    r.Field("coinClip", e.coinClip).Field("itemClip", e.itemClip).Field("cubeClip", e.cubeClip);
    r.Field("impactClip", e.impactClip).Field("waterClip", e.waterClip).Field("speedUpClip", e.speedUpClip);
    r.Field("coinEffect", e.coinEffect).Field("cubeEffect", e.cubeEffect).Field("itemEffect", e.itemEffect);
    r.Field("waterEffect", e.waterEffect).Field("speedEffect", e.speedEffect);
    r.Field("victoryEffectPrefab", e.victoryEffectPrefab);
  });
}
