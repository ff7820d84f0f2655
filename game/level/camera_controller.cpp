#include "game/level/camera_controller.h"

#include "engine/scene/transform.h"

void CameraController::Start() {
  originalPosition = transform()->localPosition();
  originalRotation = transform()->localEulerAngles();
}

void CameraController::Reset() {
  transform()->SetLocalPosition(originalPosition);
  transform()->SetLocalEulerAngles(originalRotation);
}
