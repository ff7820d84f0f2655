// A directional light: while enabled it lights the picture in place of the
// render settings' sun, travelling along its object's forward (+Z) axis, with
// its own ambient colour. Of several enabled lights the last enabled one
// lights; when it is disabled the one enabled before it (or the render
// settings) lights again. A scene loaded over another (a shop's preview
// stage) brings its own light this way and takes it away when it goes.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {

class DirectionalLight : public Component {
 public:
  Color ambient{0.6f, 0.62f, 0.7f, 1.0f};

  // The light that lights the picture now; nullptr when none is enabled.
  static const DirectionalLight* current();
  // The way the light travels (unit length).
  glm::vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
