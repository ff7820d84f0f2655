/*
 * Keeps a list of enabled cameras in the run's state and turns a camera's transform and lens
 * fields into matrices. OnEnable and OnDisable maintain the list, which main() searches afresh on
 * each call. WorldToScreenPoint chains both matrices and scales the result to pixels.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine_context.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// The enabled cameras of the run.
struct EnabledCameras {
  std::vector<Camera*> cameras;
};

std::vector<Camera*>& Cameras() { return EngineContext::CurrentState<EnabledCameras>().cameras; }

}  // namespace

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Cameras()) {
    if (c->CompareTag("MainCamera") && (best == nullptr || c->depth > best->depth)) best = c;
  }
  return best;
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

glm::mat4 Camera::ViewMatrix() const {
  const Transform* t = transform();
  // The conjugate inverts a unit quaternion; the translation applies first, so points turn about
  // the camera.
  glm::mat4 rotation = glm::mat4_cast(glm::conjugate(t->rotation()));
  glm::mat4 view = rotation * glm::translate(glm::mat4(1.0f), -t->position());
  // Our view space looks along +Z; OpenGL's along -Z.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * view;
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  glm::vec4 clip = ProjectionMatrix(w / h) * ViewMatrix() * glm::vec4(world, 1.0f);
  float depth = glm::dot(world - transform()->position(), transform()->forward());
  // In the camera's own plane clip.w nears zero and the division would blow up. Behind the camera
  // it is negative, which mirrors x and y, so check that z is positive before using them.
  if (std::abs(clip.w) < 1e-6f) return {0.0f, 0.0f, depth};
  glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, depth};
}

}  // namespace engine
