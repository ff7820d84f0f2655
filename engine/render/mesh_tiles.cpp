#include "engine/render/mesh_tiles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <glm/common.hpp>

namespace engine {
namespace {

// A corner's attributes bit for bit: only corners that would look the same
// are shared.
struct CornerKey {
  std::array<uint32_t, 12> bits;
  bool operator==(const CornerKey&) const = default;
};

struct CornerHash {
  size_t operator()(const CornerKey& k) const {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t b : k.bits) h = (h ^ b) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};

CornerKey KeyOf(const MeshData& m, uint32_t v) {
  const glm::vec3& p = m.positions[v];
  const glm::vec3& n = m.normals[v];
  const glm::vec2& t = m.uvs[v];
  const glm::vec4& c = m.colors[v];
  const float values[12] = {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.x, c.y, c.z, c.w};
  CornerKey k{};
  for (size_t i = 0; i < 12; ++i) k.bits[i] = std::bit_cast<uint32_t>(values[i]);
  return k;
}

int TileIndex(float at, float from, float tileSize, int count) {
  const int i = static_cast<int>(std::floor((at - from) / tileSize));
  return std::clamp(i, 0, count - 1);
}

}  // namespace

std::vector<MeshData> SplitIntoTiles(const MeshData& mesh, float tileSize) {
  if (mesh.Empty()) return {};
  glm::vec2 lo(mesh.positions.front().x, mesh.positions.front().z);
  glm::vec2 hi = lo;
  for (const glm::vec3& p : mesh.positions) {
    lo = glm::min(lo, glm::vec2(p.x, p.z));
    hi = glm::max(hi, glm::vec2(p.x, p.z));
  }
  tileSize = std::max(tileSize, 1e-3f);
  // A mesh far larger than its tiles still makes a bounded number of them.
  tileSize = std::max({tileSize, (hi.x - lo.x) / 256.0f, (hi.y - lo.y) / 256.0f});
  const int columns = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tileSize)));
  const int rows = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / tileSize)));

  // Which tile each triangle goes to, then each tile's triangles in order.
  std::vector<uint32_t> tileOf(mesh.TriangleCount());
  std::vector<uint32_t> trianglesIn(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
  for (size_t t = 0; t < tileOf.size(); ++t) {
    const glm::vec3 centre = (mesh.positions[mesh.indices[3 * t]] + mesh.positions[mesh.indices[3 * t + 1]] +
                              mesh.positions[mesh.indices[3 * t + 2]]) / 3.0f;
    const int x = TileIndex(centre.x, lo.x, tileSize, columns);
    const int z = TileIndex(centre.z, lo.y, tileSize, rows);
    tileOf[t] = static_cast<uint32_t>(z * columns + x);
    ++trianglesIn[tileOf[t]];
  }

  std::vector<MeshData> tiles;
  std::vector<int32_t> slot(trianglesIn.size(), -1);
  for (size_t i = 0; i < trianglesIn.size(); ++i) {
    if (trianglesIn[i] == 0) continue;
    slot[i] = static_cast<int32_t>(tiles.size());
    tiles.emplace_back().indices.reserve(3 * size_t{trianglesIn[i]});
  }
  std::vector<std::unordered_map<CornerKey, uint32_t, CornerHash>> shared(tiles.size());
  for (size_t t = 0; t < tileOf.size(); ++t) {
    const size_t s = static_cast<size_t>(slot[tileOf[t]]);
    MeshData& tile = tiles[s];
    for (size_t k = 0; k < 3; ++k) {
      const uint32_t v = mesh.indices[3 * t + k];
      const auto [it, added] = shared[s].try_emplace(KeyOf(mesh, v), static_cast<uint32_t>(tile.positions.size()));
      if (added) {
        tile.positions.push_back(mesh.positions[v]);
        tile.normals.push_back(mesh.normals[v]);
        tile.uvs.push_back(mesh.uvs[v]);
        tile.colors.push_back(mesh.colors[v]);
      }
      tile.indices.push_back(it->second);
    }
  }
  return tiles;
}

}  // namespace engine
