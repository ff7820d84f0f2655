// A frame-by-frame sprite player for the image on its own object. Play shows
// the first frame at once, then the next one every 1 / frameRate seconds;
// looping it wraps from the last frame to the first, played once it keeps the
// last frame shown and runs onComplete one interval after showing it, so a
// one-shot play of n frames lasts n / frameRate seconds.
//
// The frames are shared with whoever loaded them and only read. The play is
// a timed routine of this component: it stops when the object is deactivated
// or destroyed (without running onComplete) and when Play is called again.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/image/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_image.h"

using SpriteFrames = std::shared_ptr<const std::vector<engine::SpritePtr>>;

class SpriteAnimation : public engine::Component {
 public:
  static constexpr float kDefaultFrameRate = 30.0f;

  float frameRate = kDefaultFrameRate;  // frames per second
  bool isLoop = true;

  // Takes the image of its own object and the frame interval of frameRate.
  void Awake() override;

  // Stops the play in progress and plays `sprite` from its first frame.
  void Play(SpriteFrames sprite, float frameRate, std::function<void()> onComplete);

  // The next frame to show (counts up; the frame shown is index modulo the count).
  int Index() const { return index; }

 private:
  engine::Routine PlayAnimation();
  static float Interval(float frameRate);

  SpriteFrames mSprite;
  engine::WaitForSeconds waitTime{1.0f / kDefaultFrameRate};
  engine::Ref<engine::UiImage> image;
  int index = 0;
  std::function<void()> onComplete;
  engine::RoutineHandle playing_;
};
