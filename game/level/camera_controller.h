// The main camera's controller. The camera hangs under an object that travels
// the path with the player, so following needs no code here: the controller
// keeps the camera's starting pose, puts it back before each level, and after a
// won level slowly orbits the camera around the player.
//
// As the column grows, the camera eases back along its view (back and up), so
// the rider stays in the picture under the HUD and the road ahead stays in
// view, however tall the column: the rider's head is kept below `headroom` of
// the picture's height. On the bonus steps the framing holds still, so the
// steps' own camera rise plays as it is.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

class CameraController : public engine::Component {
 public:
  // Set in the scene: the centre of the orbit after a win.
  engine::Ref<engine::Transform> followTarget;
  // Orbit speed in degrees per second.
  float rotateSpeed = 20.0f;
  // Set in the scene: the rider's feet (the top of the column), and how far
  // above them the head reaches.
  engine::Ref<engine::Transform> rider;
  float riderHeight = 2.0f;
  // The highest the rider's head shows, as a share of the picture's height
  // from its bottom edge: under the HUD's top bar on phones as tall as 9 : 21,
  // whose letterbox bars push the bar down.
  float headroom = 0.76f;
  // How quickly the camera follows a change of the column (per second).
  float framingRate = 3.0f;

  // Takes the pose the camera has before its first frame.
  void Start() override;
  // During play frames the rider; after a win (state Finish, IsWin) turns
  // about the target's world position.
  void LateUpdate() override;

  // Back to the pose taken before the first frame (before each rebuild).
  void Reset();
  // The framing stays as it is until the next Reset (the bonus steps).
  void HoldFraming() { holdFraming_ = true; }

  glm::vec3 OriginalPosition() const { return originalPosition; }
  glm::vec3 OriginalRotation() const { return originalRotation; }
  // How far the camera stands back along its view from its starting pose.
  float PullBack() const { return pullBack_; }

 private:
  // The pull-back at which the rider's head shows at `share` of the height.
  float PullBackFor(float share) const;
  void FrameRider();

  glm::vec3 originalPosition{0.0f};  // local position
  glm::vec3 originalRotation{0.0f};  // local Euler angles
  float pullBack_ = 0.0f;
  bool holdFraming_ = false;
};
