// Draws meshes into a picture on the CPU, for the shop's item icons: an
// orthographic view along +Z (right +X, up +Y), one light plus ambient, a
// depth buffer and 2x2 supersampling. An icon is thus a picture of the very
// mesh, vertex colours and texture that the game draws the item with.
#pragma once

#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/image/image.h"
#include "engine/render/mesh_data.h"

namespace halvick::art {

struct IconPart {
  const engine::MeshData* mesh = nullptr;
  glm::mat4 transform{1.0f};                // the part's placement in the model
  const engine::Image* texture = nullptr;   // none: vertex colours only
};

struct IconView {
  float yawDegrees = 0.0f;    // the model turned about +Y first
  float pitchDegrees = 0.0f;  // then tipped about +X (positive shows the top)
  float margin = 0.08f;       // empty border, as a fraction of the size
};

// A `size`-square picture of the parts, fitted to the picture; the ground
// is transparent.
engine::Image RenderIcon(std::span<const IconPart> parts, const IconView& view, int size);

}  // namespace halvick::art
