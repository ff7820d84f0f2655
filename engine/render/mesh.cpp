#include "engine/render/mesh.h"

#include <glm/common.hpp>

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(std::string name, MeshData data) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  // Without positions both bounds stay at zero.
  if (!data.positions.empty()) {
    mesh->boundsMin = mesh->boundsMax = data.positions.front();
    for (const glm::vec3& p : data.positions) {
      mesh->boundsMin = glm::min(mesh->boundsMin, p);
      mesh->boundsMax = glm::max(mesh->boundsMax, p);
    }
  }
  // Moved only now, as the loop above reads the positions.
  mesh->data = std::move(data);
  return mesh;
}

Mesh& Mesh::SetStandIn(MeshData light, float detail) {
  standIn = Create(name + "/Far", std::move(light));
  standInDetail = detail;
  return *standIn;
}

}  // namespace engine
