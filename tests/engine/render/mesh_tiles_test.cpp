#include "engine/render/mesh_tiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

// A faceted ground with rolling hills beside a level strip, coloured by
// height: what a terrain is made of.
MeshData HillyGround(glm::vec2 size, int cellsX, int cellsZ) {
  MeshData m = MakePlane(size, cellsX, cellsZ);
  for (size_t i = 0; i < m.VertexCount(); ++i) {
    glm::vec3& p = m.positions[i];
    p.y = std::fabs(p.x) < 10.0f ? 0.0f : std::sin(p.x * 0.3f) * std::cos(p.z * 0.2f) + 1.0f;
    m.uvs[i] = glm::vec2(p.x, -p.z) / 8.0f;
    m.colors[i] = {0.2f, p.y * 0.3f, 0.1f, 1.0f};
  }
  return Flattened(m);
}

// A triangle as its corners' attributes, for comparing meshes triangle by triangle.
using TriangleKey = std::array<float, 36>;

std::vector<TriangleKey> Triangles(const MeshData& m) {
  std::vector<TriangleKey> out;
  for (size_t t = 0; t < m.TriangleCount(); ++t) {
    TriangleKey k{};
    for (size_t c = 0; c < 3; ++c) {
      const uint32_t v = m.indices[3 * t + c];
      const float values[12] = {m.positions[v].x, m.positions[v].y, m.positions[v].z, m.normals[v].x,
                                m.normals[v].y,   m.normals[v].z,   m.uvs[v].x,       m.uvs[v].y,
                                m.colors[v].x,    m.colors[v].y,    m.colors[v].z,    m.colors[v].w};
      std::copy(std::begin(values), std::end(values), k.begin() + static_cast<std::ptrdiff_t>(12 * c));
    }
    out.push_back(k);
  }
  return out;
}

struct TileCase {
  const char* name;
  glm::vec2 size;
  int cellsX, cellsZ;
  float tileSize;
};

// Tiles meet without cracks or steps only if every triangle of the ground is
// in exactly one tile with its corners unchanged; and culling only helps if
// each tile keeps to its square.
TEST(MeshTiles, EveryTriangleIsInExactlyOneTileUnchanged) {
  const TileCase cases[] = {
      {"cells fit the tiles", {160.0f, 400.0f}, 40, 100, 40.0f},
      {"tiles cut through cells", {100.0f, 70.0f}, 25, 14, 33.0f},
      {"tile smaller than a cell", {12.0f, 12.0f}, 3, 3, 1.5f},
      {"one tile holds it all", {50.0f, 30.0f}, 10, 6, 500.0f},
  };
  for (const TileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData ground = HillyGround(c.size, c.cellsX, c.cellsZ);
    const std::vector<MeshData> tiles = SplitIntoTiles(ground, c.tileSize);
    std::vector<TriangleKey> all;
    for (const MeshData& tile : tiles) {
      ASSERT_EQ(tile.Validate(), "");
      ASSERT_FALSE(tile.Empty());
      EXPECT_TRUE(tile.FlatShaded());
      glm::vec2 lo(1e9f), hi(-1e9f);
      for (size_t t = 0; t < tile.TriangleCount(); ++t) {
        glm::vec3 centre(0.0f);
        for (size_t k = 0; k < 3; ++k) centre += tile.positions[tile.indices[3 * t + k]] / 3.0f;
        lo = glm::min(lo, glm::vec2(centre.x, centre.z));
        hi = glm::max(hi, glm::vec2(centre.x, centre.z));
      }
      EXPECT_LE(hi.x - lo.x, c.tileSize);
      EXPECT_LE(hi.y - lo.y, c.tileSize);
      const std::vector<TriangleKey> own = Triangles(tile);
      all.insert(all.end(), own.begin(), own.end());
    }
    std::vector<TriangleKey> expected = Triangles(ground);
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(all == expected) << all.size() << " triangles in tiles, " << expected.size() << " in the ground";
  }
}

TEST(MeshTiles, LevelGroundSharesItsCornersAndHillsKeepTheirFaces) {
  MeshData level = Flattened(MakePlane({40.0f, 40.0f}, 10, 10));
  const std::vector<MeshData> one = SplitIntoTiles(level, 40.0f);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].VertexCount(), 11u * 11u) << "one vertex per grid point";
  EXPECT_EQ(one[0].TriangleCount(), 200u);

  // Neighbouring faces of a hill differ in normal: nothing is shared there.
  const MeshData hills = HillyGround({40.0f, 40.0f}, 10, 10);
  size_t vertices = 0;
  for (const MeshData& tile : SplitIntoTiles(hills, 20.0f)) vertices += tile.VertexCount();
  EXPECT_GT(vertices, hills.VertexCount() / 2);
  EXPECT_LT(vertices, hills.VertexCount()) << "its level strip is still shared";
}

TEST(MeshTiles, NothingComesOfAnEmptyMesh) { EXPECT_TRUE(SplitIntoTiles(MeshData{}, 10.0f).empty()); }

}  // namespace
}  // namespace engine
