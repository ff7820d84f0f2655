/*
 * Lists the player components' members that templates and scenes may set, so that the registry can
 * read them.
 */
#include "game/player/player_components.h"

#include "engine/resource/component_registry.h"
#include "engine/resource/member_fields.h"
#include "game/player/player_controller.h"
#include "game/player/player_effect_manager.h"

void RegisterPlayerComponents() {
  using engine::ComponentRegistry;
  using engine::FieldReader;

  // A member renamed in the class must be renamed here too, and with it the key used in content.
  ENGINE_REGISTER_COMPONENT(PlayerController, waypointMove, characterHolder, skidMarkPrefab, coinDetector, magnet,
                            idleStateNumber, idleRandomDuration);
  ENGINE_REGISTER_COMPONENT(PlayerEffectManager, coinClip, itemClip, cubeClip, impactClip, waterClip, speedUpClip,
                            coinEffect, cubeEffect, itemEffect, waterEffect, speedEffect, victoryEffectPrefab);
}
