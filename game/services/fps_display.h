// A debug overlay of the frame time and frame rate, smoothed over about ten
// frames, drawn at the top of the screen where a scene carries it.
#pragma once

#include <string>

#include "engine/scene/component.h"

class FPSDisplay : public engine::Component {
 public:
  float deltaTime = 0.0f;  // smoothed frame time, seconds

  void Update() override;
  void OnGUI() override;
  // "16.7 ms (60 fps)": the frame time in ms with one decimal, the rate rounded.
  static std::string Format(float deltaTime);

 private:
  char text_[64] = {};  // drawn each frame without allocating
};
