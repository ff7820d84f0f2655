#include "game/level/camera_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/level/game_controller.h"

namespace {

// The eased framing aims this much lower than the limit, so that a sudden
// growth (a pile picked up) stays inside it while the camera catches up.
constexpr float kEasedMargin = 0.06f;

}  // namespace

void CameraController::Start() {
  originalPosition = transform()->localPosition();
  originalRotation = transform()->localEulerAngles();
}

void CameraController::LateUpdate() {
  GameController* game = GameController::Instance();
  if (game == nullptr) return;
  if (game->state == GameState::Playing && !holdFraming_) FrameRider();
  if (game->state != GameState::Finish || !game->IsWin()) return;
  engine::Transform* target = followTarget.get();
  if (target == nullptr) return;
  transform()->RotateAround(target->position(), glm::vec3(0.0f, 1.0f, 0.0f), rotateSpeed * engine::Time::DeltaTime());
}

float CameraController::PullBackFor(float share) const {
  const engine::Transform* feet = rider.get();
  const auto* camera = GetComponent<engine::Camera>();
  if (feet == nullptr || camera == nullptr) return 0.0f;
  const engine::Transform* view = transform();
  const glm::vec3 head = feet->position() + glm::vec3(0.0f, riderHeight, 0.0f);
  const glm::vec3 toHead = head - view->position();
  const float ahead = glm::dot(toHead, view->forward());
  const float above = glm::dot(toHead, view->up());
  // Standing back along the view changes the distance, not the height in the view.
  const float limit = (2.0f * share - 1.0f) * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  if (limit <= 0.0f) return pullBack_;
  return std::max(0.0f, pullBack_ + above / limit - ahead);
}

void CameraController::FrameRider() {
  const float needed = PullBackFor(headroom);
  const float aim = PullBackFor(headroom - kEasedMargin);
  const float follow = 1.0f - std::exp(-framingRate * engine::Time::DeltaTime());
  const float next = std::max(pullBack_ + (aim - pullBack_) * follow, needed);
  // Along the camera's own view, in its parent's space.
  transform()->SetLocalPosition(transform()->localPosition() -
                                (transform()->localRotation() * glm::vec3(0.0f, 0.0f, 1.0f)) * (next - pullBack_));
  pullBack_ = next;
}

void CameraController::Reset() {
  transform()->SetLocalPosition(originalPosition);
  transform()->SetLocalEulerAngles(originalRotation);
  pullBack_ = 0.0f;
  holdFraming_ = false;
}
