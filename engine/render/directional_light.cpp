#include "engine/render/directional_light.h"

#include <vector>

#include "engine/scene/transform.h"

namespace engine {
namespace {

// In the order enabled; the last one lights.
std::vector<DirectionalLight*>& Lights() {
  static std::vector<DirectionalLight*> lights;
  return lights;
}

}  // namespace

const DirectionalLight* DirectionalLight::current() { return Lights().empty() ? nullptr : Lights().back(); }

glm::vec3 DirectionalLight::direction() const { return transform()->forward(); }

void DirectionalLight::OnEnable() { Lights().push_back(this); }
void DirectionalLight::OnDisable() { std::erase(Lights(), this); }

}  // namespace engine
