/*
 * Splits a mesh into per-tile meshes in two passes. The first assigns each triangle to a grid cell
 * by its centre and groups the triangles with a counting sort; the second walks each non-empty
 * cell and rebuilds its vertices, merging identical corners through a hash table. Indices are
 * trusted to be in range, and the four vertex arrays to be equally long.
 */
#include "engine/render/mesh_tiles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>

namespace engine {
namespace {

// A corner's attributes bit for bit: only corners that would look the same
// are shared.
struct CornerKey {
  // Comparing bits rather than floats keeps 0.0 and -0.0 apart and lets identical NaNs match, so
  // equality always agrees with the hash.
  std::array<uint32_t, 12> bits;
  bool operator==(const CornerKey&) const = default;
};

struct CornerHash {
  size_t operator()(const CornerKey& k) const {
    // FNV-1a steps, taken over whole 32-bit words instead of bytes.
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
  // The clamp catches a centre on the far edge: with from 0, tileSize 5 and count 2, a centre at
  // 10 gives 2 and is put in tile 1.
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
  // Keeps the divisions below away from a zero or negative tile size.
  tileSize = std::max(tileSize, 1e-3f);
  // A mesh far larger than its tiles still makes a bounded number of them.
  tileSize = std::max({tileSize, (hi.x - lo.x) / 256.0f, (hi.y - lo.y) / 256.0f});
  // At least one column, since a mesh with no extent in x would give zero. An extent of 1000 with
  // tileSize 2 has been widened to 3.90625 by now, giving 256 columns.
  const int columns = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tileSize)));
  const int rows = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / tileSize)));

  // Which tile each triangle goes to, then the triangles sorted by tile,
  // keeping their order within it.
  std::vector<uint32_t> tileOf(mesh.TriangleCount());
  // Counts are stored one place to the right so that the running sum turns them into start
  // offsets: counts 2, 0, 3 are held as 0, 2, 0, 3 and become 0, 2, 2, 5. Tile i then owns
  // sorted[firstIn[i]] up to firstIn[i + 1].
  std::vector<uint32_t> firstIn(static_cast<size_t>(columns) * static_cast<size_t>(rows) + 1, 0);
  for (size_t t = 0; t < tileOf.size(); ++t) {
    const glm::vec3 centre = (mesh.positions[mesh.indices[3 * t]] + mesh.positions[mesh.indices[3 * t + 1]] +
                              mesh.positions[mesh.indices[3 * t + 2]]) / 3.0f;
    const int x = TileIndex(centre.x, lo.x, tileSize, columns);
    const int z = TileIndex(centre.z, lo.y, tileSize, rows);
    tileOf[t] = static_cast<uint32_t>(z * columns + x);
    ++firstIn[tileOf[t] + 1];
  }
  for (size_t i = 1; i < firstIn.size(); ++i) firstIn[i] += firstIn[i - 1];
  std::vector<uint32_t> sorted(tileOf.size());
  // A moving write position per tile, copied so that firstIn keeps the starts for the loop below.
  std::vector<uint32_t> next(firstIn.begin(), firstIn.end() - 1);
  for (size_t t = 0; t < tileOf.size(); ++t) sorted[next[tileOf[t]]++] = static_cast<uint32_t>(t);

  // Corners are shared through an open-addressed table of the tile's
  // vertices (index + 1; 0 is empty), reused from tile to tile.
  std::vector<MeshData> tiles;
  std::vector<uint32_t> table;
  std::vector<CornerKey> keys;
  for (size_t i = 0; i + 1 < firstIn.size(); ++i) {
    const uint32_t count = firstIn[i + 1] - firstIn[i];
    if (count == 0) continue;
    MeshData& tile = tiles.emplace_back();
    tile.indices.reserve(3 * size_t{count});
    // A power of two lets a mask replace the modulo. At six slots or more per triangle and at most
    // three vertices, the table stays at most half full, so probing always reaches an empty slot:
    // 5 triangles get 32 slots for up to 15 vertices.
    size_t size = 16;
    while (size < 6 * size_t{count}) size *= 2;
    table.assign(size, 0);
    keys.clear();
    for (uint32_t k = firstIn[i]; k < firstIn[i + 1]; ++k) {
      for (size_t c = 0; c < 3; ++c) {
        const uint32_t v = mesh.indices[3 * size_t{sorted[k]} + c];
        const CornerKey key = KeyOf(mesh, v);
        size_t at = CornerHash{}(key) & (size - 1);
        while (table[at] != 0 && !(keys[table[at] - 1] == key)) at = (at + 1) & (size - 1);
        if (table[at] == 0) {
          keys.push_back(key);
          table[at] = static_cast<uint32_t>(keys.size());
          tile.positions.push_back(mesh.positions[v]);
          tile.normals.push_back(mesh.normals[v]);
          tile.uvs.push_back(mesh.uvs[v]);
          tile.colors.push_back(mesh.colors[v]);
        }
        // Undoes the + 1 that keeps vertex 0 distinct from an empty slot.
        tile.indices.push_back(table[at] - 1);
      }
    }
  }
  return tiles;
}

}  // namespace engine
