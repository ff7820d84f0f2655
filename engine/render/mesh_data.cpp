/*
 * Narrows a mesh's indices for 16-bit buffers and checks its arrays for consistency, without
 * changing the mesh. FlatShaded answers false when normals do not match positions or a triangle
 * points past them, while Validate returns a message for the first problem it meets.
 */
#include "engine/render/mesh_data.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

std::vector<uint16_t> MeshData::Uint16Indices() const {
  std::vector<uint16_t> narrow(indices.size());
  // The cast keeps only the low 16 bits, so index 65536 would come out as 0.
  for (size_t i = 0; i < indices.size(); ++i) narrow[i] = static_cast<uint16_t>(indices[i]);
  return narrow;
}

bool MeshData::FlatShaded() const {
  if (normals.size() != positions.size()) return false;
  // Testing t + 2 against the size avoids unsigned wrap-around on short lists; with no whole
  // triangle the result is true.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= normals.size() || b >= normals.size() || c >= normals.size()) return false;
    if (normals[a] != normals[b] || normals[a] != normals[c]) return false;
  }
  return true;
}

std::string MeshData::Validate() const {
  const size_t n = positions.size();
  // Sizes are compared first because the last loop reads normals[i] for every position.
  if (normals.size() != n || uvs.size() != n || colors.size() != n) {
    return "vertex arrays differ in size: " + std::to_string(n) + " positions, " + std::to_string(normals.size()) +
           " normals, " + std::to_string(uvs.size()) + " uvs, " + std::to_string(colors.size()) + " colours";
  }
  if (indices.size() % 3 != 0) return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= n) {
      return "index " + std::to_string(i) + " is " + std::to_string(indices[i]) + ", past " + std::to_string(n) +
             " vertices";
    }
  }
  for (size_t i = 0; i < n; ++i) {
    const glm::vec3& p = positions[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      return "position " + std::to_string(i) + " is not finite";
    }
    float length = glm::length(normals[i]);
    // The negated comparison also catches a NaN length, for which `<` is false.
    if (!(std::fabs(length - 1.0f) < 1e-3f)) {
      return "normal " + std::to_string(i) + " has length " + std::to_string(length);
    }
  }
  return {};
}

}  // namespace engine
