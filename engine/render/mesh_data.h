// Geometry of one mesh as plain arrays, ready for a renderer to upload.
//
// World convention: +X right, +Y up, +Z forward (left-handed). A positive
// rotation about +Y turns +Z toward +X.
// Winding: each triangle lists its corners (a, b, c) so that cross(b - a, c - a)
// points out of its front face. Seen from in front, in the left-handed view,
// the corners run clockwise: a renderer culls back faces with front = clockwise
// (glFrontFace(GL_CW) once the view is mapped with the same handedness).
// Texture coordinates: (0, 0) is the top-left pixel of an Image (its row 0) and
// v grows downward through the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {

struct MeshData {
  // One entry per vertex in each of the four arrays.
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // unit length
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;  // straight RGBA in [0, 1]; white when unpainted
  // Three per triangle, indexing the vertex arrays.
  std::vector<uint32_t> indices;

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
  bool Empty() const { return indices.empty(); }

  // True when a 16-bit index buffer can address every vertex.
  bool FitsUint16Indices() const { return positions.size() <= 65536; }
  // The indices narrowed to 16 bits; only meaningful when FitsUint16Indices().
  std::vector<uint16_t> Uint16Indices() const;

  // True when the three corners of every triangle share one normal: lit at
  // its corners, each face comes out as lit at every pixel.
  bool FlatShaded() const;

  // Empty when well formed; otherwise says what is wrong first (array sizes,
  // an index out of range, a normal that is not unit length, a NaN).
  std::string Validate() const;
};

}  // namespace engine
