// A sunburst behind a reward: turns about its forward (screen-normal) axis by
// rotateSpeed degrees a second and fades its opacity group in and out at
// fadeSpeed a second, turning round at fully clear and fully opaque. With the
// defaults it starts by fading out; a fade each way takes about 3.3 s.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"

class UISunbrust : public engine::Component {
 public:
  float rotateSpeed = -50.0f;  // degrees a second
  float fadeSpeed = 0.3f;      // opacity a second

  // The opacity group on its own object.
  void Start() override;
  void Update() override;

  int direction() const { return dir; }

 private:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  int dir = -1;  // -1 fading out, +1 fading in
};
