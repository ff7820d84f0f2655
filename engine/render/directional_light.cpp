#include "engine/render/directional_light.h"

#include <vector>

#include "engine/core/engine_context.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// The enabled lights of the run, in the order enabled; the last one lights.
struct EnabledLights {
  std::vector<DirectionalLight*> lights;
};

std::vector<DirectionalLight*>& Lights() { return EngineContext::CurrentState<EnabledLights>().lights; }

}  // namespace

const DirectionalLight* DirectionalLight::current() { return Lights().empty() ? nullptr : Lights().back(); }

glm::vec3 DirectionalLight::direction() const { return transform()->forward(); }

void DirectionalLight::OnEnable() { Lights().push_back(this); }
void DirectionalLight::OnDisable() { std::erase(Lights(), this); }

}  // namespace engine
