/*
 * Turns its object each frame by an angle scaled to the frame time.
 */
#include "game/level/rotator.h"

#include "engine/core/time.h"
#include "engine/scene/transform.h"
#include "game/level/game_controller.h"

void Rotator::Update() {
  if (!forceRotate) {
    GameController* controller = GameController::Instance();
    // No controller counts as not playing.
    if (controller == nullptr || controller->state != GameState::Playing) return;
  }
  transform()->Rotate(rotateAxis * speed * engine::Time::DeltaTime());
}
