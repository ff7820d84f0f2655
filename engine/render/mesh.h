// A mesh: MeshData with its local bounds, shared by every renderer that shows
// it (cubes and coins share one mesh each, so the renderer can draw them
// instanced).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/render/mesh_data.h"

namespace engine {

struct Mesh {
  std::string name;
  MeshData data;
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
  uint32_t version = 1;

  static std::shared_ptr<Mesh> Create(std::string name, MeshData data);
};

}  // namespace engine
