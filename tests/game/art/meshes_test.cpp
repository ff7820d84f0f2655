/*
 * Builds the game's procedural meshes and checks their geometry without drawing anything. A table
 * pairs each mesh factory with the size range and resting height it must keep, and one loop builds
 * each entry, tests its form through the shared helper and compares its bounds. Separate tests
 * cover what bounds can't show: a flat strip through the terrain, the way faces point, and the
 * cycle of bonus step colours.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/mesh_builder.h"
#include "game/art/level_piece_meshes.h"
#include "game/art/scenery_meshes.h"
#include "tests/game/art/art_test_helpers.h"

namespace halvick::art {
namespace {

struct MeshCase {
  std::string name;
  std::function<engine::MeshData()> make;
  glm::vec3 minSize;  // the mesh is at least this big
  glm::vec3 maxSize;  // and at most this big
  float bottom;       // lowest y, or NaN when centred
};

// NaN equals nothing, not even itself, so the loop has to recognise this marker with std::isnan; a
// comparison with == would never match.
constexpr float kCentred = std::numeric_limits<float>::quiet_NaN();

TEST(ArtMeshes, EveryMeshIsWellFormedAndOfItsIntendedSize) {
  std::vector<MeshCase> cases = {
      {"cube", MakeCubeMesh, {1, 1, 1}, {1, 1, 1}, kCentred},
      {"coin", MakeCoinMesh, {0.79f, 0.79f, 0.1f}, {0.81f, 0.81f, 0.12f}, kCentred},
      {"magnet", MakeMagnetMesh, {0.8f, 0.7f, 0.2f}, {1.0f, 0.9f, 0.3f}, kCentred},
      {"speed-up", MakeSpeedUpMesh, {1.6f, 0.1f, 2.0f}, {1.6f, 0.2f, 2.0f}, 0.0f},
      {"flame", MakeFlameMesh, {0.4f, 0.9f, 0.4f}, {0.7f, 0.9f, 0.6f}, 0.0f},
  };
  // The lambda copies i because it runs only after this loop has ended; a reference would dangle
  // by then.
  for (int i = 0; i < kTreeVariantCount; ++i) {
    cases.push_back(
        {"tree " + std::to_string(i), [i] { return MakeTreeMesh(i); }, {0.8f, 2.5f, 0.8f}, {2.5f, 3.5f, 2.5f}, 0.0f});
  }
  for (int i = 0; i < kRockVariantCount; ++i) {
    cases.push_back(
        {"rock " + std::to_string(i), [i] { return MakeRockMesh(i); }, {0.6f, 0.2f, 0.6f}, {2.0f, 1.2f, 2.0f}, 0.0f});
  }
  for (int i = 0; i < kCloudVariantCount; ++i) {
    cases.push_back({"cloud " + std::to_string(i),
                     [i] { return MakeCloudMesh(i); },
                     {5.0f, 1.5f, 1.5f},
                     {11.0f, 5.0f, 6.0f},
                     kCentred});
  }
  for (const MeshCase& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::MeshData mesh = c.make();
    test_helpers::ExpectWellFormedMesh(mesh);
    const engine::MeshBounds b = engine::ComputeBounds(mesh);
    const glm::vec3 size = b.max - b.min;
    // The slack absorbs float rounding, which matters where both limits are the same, as for the
    // cube's sides of exactly 1.
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(size[k], c.minSize[k] - 1e-4f) << "axis " << k;
      EXPECT_LE(size[k], c.maxSize[k] + 1e-4f) << "axis " << k;
    }
    if (std::isnan(c.bottom)) {
      // The sum is twice the height of the centre, so a mesh may sit up to 0.01 off the origin.
      EXPECT_NEAR(b.min.y + b.max.y, 0.0f, 0.02f);
    } else {
      EXPECT_NEAR(b.min.y, c.bottom, 0.02f);
    }
  }
}

TEST(ArtMeshes, TerrainIsFlatAlongTheRoadAndHillyBeyond) {
  for (int v = 0; v < kTerrainVariantCount; ++v) {
    const engine::MeshData terrain = MakeTerrainMesh(v, {100.0f, 200.0f}, 10.0f);
    test_helpers::ExpectWellFormedMesh(terrain);
    float highest = 0.0f;
    for (const glm::vec3& p : terrain.positions) {
      // The same 10 was passed to MakeTerrainMesh, so this strip reaches 10 to either side of x =
      // 0.
      if (std::fabs(p.x) <= 10.0f) {
        ASSERT_FLOAT_EQ(p.y, 0.0f);
      }
      highest = std::max(highest, p.y);
      // The loop must bind p by reference: its address minus the start of the array is the index
      // of the matching normal.
      ASSERT_GT(terrain.normals[&p - terrain.positions.data()].y, 0.0f) << "terrain faces down";
    }
    EXPECT_GT(highest, 1.5f);
  }
}

TEST(ArtMeshes, CoinFacesAlongZAndCubeFacesOutward) {
  const engine::MeshData coin = MakeCoinMesh();
  bool facesBack = false, facesFront = false;
  for (const glm::vec3& n : coin.normals) {
    facesBack |= n.z < -0.99f;
    facesFront |= n.z > 0.99f;
  }
  EXPECT_TRUE(facesBack && facesFront);
  const engine::MeshData cube = MakeCubeMesh();
  for (size_t t = 0; t < cube.TriangleCount(); ++t) {
    const glm::vec3 a = cube.positions[cube.indices[t * 3]];
    const glm::vec3 b = cube.positions[cube.indices[t * 3 + 1]];
    const glm::vec3 c = cube.positions[cube.indices[t * 3 + 2]];
    // The cross product follows the winding and a + b + c points from the origin towards the
    // triangle. For (-0.5,-0.5,0.5), (0.5,-0.5,0.5), (0.5,0.5,0.5) they are (0,0,1) and
    // (0.5,-0.5,1.5), whose dot product is 1.5, so that face looks outward.
    ASSERT_GT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0.0f) << "triangle " << t;
  }
}

TEST(ArtMeshes, BonusStepsTakeTwelveDistinctColoursThenRepeat) {
  std::set<std::tuple<float, float, float>> colours;
  for (int i = 0; i < 12; ++i) colours.insert({BonusStepColor(i).x, BonusStepColor(i).y, BonusStepColor(i).z});
  EXPECT_EQ(colours.size(), 12u);
  EXPECT_EQ(BonusStepColor(12), BonusStepColor(0));
  // Negative steps wrap backwards, which a plain % would not do: -1 % 12 is -1 in C++.
  EXPECT_EQ(BonusStepColor(-1), BonusStepColor(11));
}

}  // namespace
}  // namespace halvick::art
