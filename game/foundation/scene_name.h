// Names of the scenes that code loads by name.
#pragma once

namespace Tobrenn::Halvick {

class SceneName {
 public:
  static constexpr const char* SCENE_PLAY = "Play";
  static constexpr const char* SCENE_SHOP = "Shop";  // loaded additively over the play scene
};

}  // namespace Tobrenn::Halvick
