// A tiny software renderer for tests and for looking at generated meshes:
// orthographic, depth-tested, back faces culled by the engine's winding
// (front faces clockwise on screen), lit from the upper left.
#pragma once

#include <glm/vec3.hpp>

#include "engine/image/image.h"
#include "engine/render/mesh_data.h"

namespace halvick::test {

struct PreviewView {
  float yawDegrees = 30.0f;    // turn of the camera about +Y; 0 looks toward +Z
  float pitchDegrees = 25.0f;  // looking down
  int size = 160;
  const engine::Image* texture = nullptr;  // multiplied by the vertex colours
};

// The mesh fitted into a square picture.
engine::Image RenderMeshPreview(const engine::MeshData& mesh, const PreviewView& view = {});

}  // namespace halvick::test
