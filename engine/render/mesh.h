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
  // Level of detail: a lighter mesh drawn in this one's place where what it
  // leaves out, `standInDetail` across in this mesh's units, spans under a
  // pixel on screen (FrameBuilder decides per instance). A stand-in may have
  // a lighter stand-in of its own, drawn farther off still.
  std::shared_ptr<Mesh> standIn;
  float standInDetail = 0.0f;

  static std::shared_ptr<Mesh> Create(std::string name, MeshData data);
  // Gives this mesh the stand-in `light`, drawn where `detail` spans under a
  // pixel; returns the stand-in, to give it one in turn.
  Mesh& SetStandIn(MeshData light, float detail);
};

}  // namespace engine
