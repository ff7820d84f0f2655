// A perspective camera. It looks along its object's forward (+Z) axis with +X to
// the right of the picture and +Y up. The main camera, the one that draws the
// picture, is the enabled camera tagged "MainCamera" with the highest depth;
// of several with the same depth, the first enabled.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 400.0f;
  Color backgroundColor{0.55f, 0.8f, 1.0f, 1.0f};
  // The render pipeline's post-processing switch (vignette, colour grading).
  bool renderPostProcessing = false;
  // A camera of a scene loaded over another (a shop's preview stage) takes
  // over the picture with a higher depth while it is enabled.
  float depth = 0.0f;

  static Camera* main();

  // Maps to OpenGL clip space (right-handed view looking down -Z).
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  // A world point to screen pixels (origin bottom left) and, in z, its depth
  // along the camera's forward axis, for the current Screen size.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
