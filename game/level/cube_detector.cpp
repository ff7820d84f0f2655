/*
 * Copies the player's local position every frame, staying put without a player.
 */
#include "game/level/cube_detector.h"

void CubeDetector::Update() {
  if (engine::Transform* followed = player.get()) transform()->SetLocalPosition(followed->localPosition());
}
