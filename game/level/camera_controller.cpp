#include "game/level/camera_controller.h"

#include "engine/core/time.h"
#include "game/level/game_controller.h"

void CameraController::Start() {
  originalPosition = transform()->localPosition();
  originalRotation = transform()->localEulerAngles();
}

void CameraController::LateUpdate() {
  GameController* game = GameController::Instance();
  if (game == nullptr || game->state != GameState::Finish || !game->IsWin()) return;
  engine::Transform* target = followTarget.get();
  if (target == nullptr) return;
  transform()->RotateAround(target->position(), glm::vec3(0.0f, 1.0f, 0.0f), rotateSpeed * engine::Time::DeltaTime());
}

void CameraController::Reset() {
  transform()->SetLocalPosition(originalPosition);
  transform()->SetLocalEulerAngles(originalRotation);
}
