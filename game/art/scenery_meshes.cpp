/*
 * Generates the roadside scenery as low-poly meshes: terrain, trees, rocks and clouds. Shapes are
 * mostly built from jittered spheres, flattened into facets, given a vertical colour gradient and
 * appended to one mesh at their place. Lumps come from generators started with fixed seeds, so
 * changing a seed or the order of draws changes the shape. Variant numbers are wrapped into range,
 * so an out-of-range one still picks a valid look.
 */
#include "game/art/scenery_meshes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.h"
#include "game/art/art_random.h"
#include "game/art/palette.h"
#include "game/art/world_textures.h"

namespace halvick::art {
namespace {

using engine::AppendMesh;
using engine::MeshData;
using namespace palette;

// The remainder of a negative number is negative in C++, hence the second step: -1 of 3 gives -1 +
// 3 = 2. `count` must be positive.
int Wrap(int variant, int count) { return ((variant % count) + count) % count; }

// A point is scaled first, then turned, then moved, so the scale follows the shape's own axes and
// the offset is not turned.
glm::mat4 Place(glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f), float yawDegrees = 0.0f) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
  m = glm::rotate(m, glm::radians(yawDegrees), {0, 1, 0});
  return glm::scale(m, scale);
}

MeshData Faceted(MeshData mesh, glm::vec4 bottom, glm::vec4 top) {
  mesh = engine::Flattened(mesh);
  engine::PaintGradientY(mesh, bottom, top);
  return mesh;
}

// Sphere with every vertex pushed in or out a little, for lumpy shapes.
MeshData LumpySphere(float radius, int segments, int rings, float lumpiness, uint32_t seed) {
  // Relies on the sphere being stored as rings + 1 rows of segments + 1 vertices. Only positions
  // move; the normals stay those of the smooth sphere, and the callers here flatten the result.
  MeshData sphere = engine::MakeSphere(radius, segments, rings);
  ArtRandom random(seed);
  const int row = segments + 1;
  for (int r = 0; r <= rings; ++r) {
    // One factor for the whole ring, multiplied by one per vertex: with a lumpiness of 0.08, two
    // draws of +1 give 1.08 * 1.08, about 1.17 times the radius.
    const float jitter = 1.0f + random.Bipolar() * lumpiness;
    for (int j = 0; j <= segments; ++j) {
      const size_t i = static_cast<size_t>(r * row + j);
      // The seam column repeats the first so the surface stays closed.
      const float k = j == segments ? 1.0f : 1.0f + random.Bipolar() * lumpiness;
      // A pole is many vertices at one point; different factors would pull them apart and open a
      // hole.
      sphere.positions[i] *= (r == 0 || r == rings) ? 1.0f : jitter * k;
      if (j == segments) sphere.positions[i] = sphere.positions[static_cast<size_t>(r * row)];
    }
  }
  return sphere;
}

// Level within flatHalfWidth of the middle, where `away` is 0. Squaring `rise` makes the slope
// start gently. Ten units out, with no rolling, the height is 0.25 * 2.2 + 0.8 = 1.35. The rolling
// term can take the bracket down to -0.36, but the steady 0.08 slope outweighs it, so the ground
// never sinks below 0.
float TerrainHeight(float x, float z, float flatHalfWidth) {
  const float away = std::max(0.0f, std::fabs(x) - flatHalfWidth);
  const float rise = std::clamp(away / 20.0f, 0.0f, 1.0f);
  const float rolling = std::sin(x * 0.21f) * std::cos(z * 0.13f) + 0.6f * std::sin(z * 0.07f + x * 0.05f);
  return rise * rise * (2.2f + 1.6f * rolling) + away * 0.08f;
}

}  // namespace

MeshData MakeTerrainMesh(int variant, glm::vec2 size, float flatHalfWidth) {
  // Cells are about 4 units wide until the cap is reached, after which they grow with the size.
  const int cellsX = std::clamp(static_cast<int>(size.x / 4.0f), 1, 60);
  const int cellsZ = std::clamp(static_cast<int>(size.y / 4.0f), 1, 120);
  MeshData ground = engine::MakePlane(size, cellsX, cellsZ);
  for (size_t i = 0; i < ground.VertexCount(); ++i) {
    glm::vec3& p = ground.positions[i];
    p.y = TerrainHeight(p.x, p.z, flatHalfWidth);
    // Texture coordinates follow position, one repeat every 8 units, whatever the cell size.
    ground.uvs[i] = glm::vec2(p.x, -p.z) / 8.0f;
  }
  return PaintTerrain(variant, std::move(ground));
}

// `origin` shifts only the position used for choosing colours, its y counting along z; the
// vertices stay put. Pieces given their own place in a larger ground thus share one shade pattern.
MeshData PaintTerrain(int variant, MeshData ground, glm::vec2 origin) {
  static constexpr glm::vec4 kLow[kTerrainVariantCount] = {Hex(0x5CC94F), Hex(0xE0A040), Hex(0xF2D49B)};
  static constexpr glm::vec4 kHigh[kTerrainVariantCount] = {Hex(0x3FA845), Hex(0xC9682E), Hex(0xE0AE6A)};
  const int v = Wrap(variant, kTerrainVariantCount);
  ground = engine::Flattened(ground);
  for (size_t i = 0; i < ground.VertexCount(); ++i) {
    const glm::vec3 p = ground.positions[i] + glm::vec3(origin.x, 0.0f, origin.y);
    // One shade per 4-unit patch. Rounding down before the cast matters: x = -1 falls in patch -1,
    // where the cast alone would merge it with patch 0.
    const float shade =
        Hash01(static_cast<int>(std::floor(p.x / 4.0f)), static_cast<int>(std::floor(p.z / 4.0f)), 41u) * 0.08f;
    // Low colour at height 0, high colour from 4 units up.
    ground.colors[i] = Shade(glm::mix(kLow[v], kHigh[v], std::clamp(p.y / 4.0f, 0.0f, 1.0f)), shade);
  }
  return ground;
}

MeshData MakeTreeMesh(int variant) {
  MeshData tree = Faceted(engine::MakeCylinder(0.16f, 1.2f, 6), Shade(kBrown, -0.2f), kBrown);
  tree = engine::Transformed(tree, Place({0.0f, 0.6f, 0.0f}));
  switch (Wrap(variant, kTreeVariantCount)) {
    case 0:  // pine: three stacked cones
      for (int k = 0; k < 3; ++k) {
        // The cones shrink to 1, 0.78 and 0.56 of full size, each turned 17 degrees further so
        // that their facets don't line up.
        const float s = 1.0f - 0.22f * static_cast<float>(k);
        MeshData cone = Faceted(engine::MakeCone(1.0f * s, 1.2f * s, 7), Hex(0x2E9E58), Hex(0x5FD36E));
        AppendMesh(
            tree, cone,
            Place({0.0f, 1.3f + 0.62f * static_cast<float>(k), 0.0f}, glm::vec3(1.0f), 17.0f * static_cast<float>(k)));
      }
      break;
    case 1:  // round: one big crown and two small ones
      AppendMesh(tree, Faceted(LumpySphere(0.95f, 8, 6, 0.08f, 51u), Hex(0x3DB04F), Hex(0x8BE063)),
                 Place({0.0f, 2.1f, 0.0f}));
      AppendMesh(tree, Faceted(LumpySphere(0.55f, 7, 5, 0.08f, 52u), Hex(0x3DB04F), Hex(0x7ED85E)),
                 Place({0.6f, 1.7f, 0.25f}));
      AppendMesh(tree, Faceted(LumpySphere(0.5f, 7, 5, 0.08f, 53u), Hex(0x3DB04F), Hex(0x7ED85E)),
                 Place({-0.55f, 1.8f, -0.2f}));
      break;
    default:  // blossom: a pink cluster
      // Four clumps a quarter turn apart, alternating between heights 1.7 and 1.9; the fifth fills
      // the top.
      for (int k = 0; k < 4; ++k) {
        const float angle = glm::radians(90.0f * static_cast<float>(k) + 20.0f);
        const glm::vec3 at(std::cos(angle) * 0.45f, 1.7f + 0.2f * static_cast<float>(k % 2), std::sin(angle) * 0.45f);
        AppendMesh(tree,
                   Faceted(LumpySphere(0.6f, 7, 5, 0.1f, 60u + static_cast<uint32_t>(k)), Hex(0xF26AA8), Hex(0xFFB6D9)),
                   Place(at));
      }
      AppendMesh(tree, Faceted(LumpySphere(0.6f, 7, 5, 0.1f, 65u), Hex(0xF26AA8), Hex(0xFFC4E1)),
                 Place({0.0f, 2.2f, 0.0f}));
      break;
  }
  return tree;
}

MeshData MakeRockMesh(int variant) {
  const glm::vec4 low = Hex(0x7D8597);
  const glm::vec4 high = Hex(0xC3CAD8);
  const int v = Wrap(variant, kRockVariantCount);
  MeshData rock;
  if (v == 0) {
    AppendMesh(rock, Faceted(LumpySphere(0.6f, 7, 5, 0.18f, 71u), low, high), Place({0, 0.38f, 0}, {1, 0.7f, 1}));
  } else if (v == 1) {
    // A flat slab: 0.7 * 0.35 makes it about 0.25 from centre to top before the lumps.
    AppendMesh(rock, Faceted(LumpySphere(0.7f, 8, 4, 0.15f, 72u), low, high),
               Place({0, 0.2f, 0}, {1.1f, 0.35f, 0.8f}, 30.0f));
  } else {
    AppendMesh(rock, Faceted(LumpySphere(0.5f, 7, 5, 0.18f, 73u), low, high), Place({-0.3f, 0.32f, 0}, {1, 0.75f, 1}));
    AppendMesh(rock, Faceted(LumpySphere(0.32f, 6, 4, 0.2f, 74u), low, high),
               Place({0.45f, 0.2f, 0.2f}, {1, 0.7f, 1}, 40.0f));
  }
  // The lumps reach below the centre's estimate; set the lowest point on the ground.
  return engine::Transformed(rock, Place({0.0f, -engine::ComputeBounds(rock).min.y, 0.0f}));
}

MeshData MakeCloudMesh(int variant) {
  const int v = Wrap(variant, kCloudVariantCount);
  // At least 3, so the division by puffs - 1 below is never by zero.
  const int puffs = 3 + v;
  MeshData cloud;
  ArtRandom random(80u + static_cast<uint32_t>(v));
  const float width = 5.0f + 1.2f * static_cast<float>(v);
  for (int k = 0; k < puffs; ++k) {
    const float f = static_cast<float>(k) / static_cast<float>(puffs - 1) - 0.5f;
    // 1 in the middle and 0.4 at the ends, so before the random part the radius goes from 2.0 down
    // to 1.46.
    const float middle = 1.0f - std::fabs(f) * 1.2f;
    const float radius = 1.1f + 0.9f * middle + random.Range(-0.15f, 0.15f);
    const glm::vec3 at(f * width, radius * 0.35f, random.Range(-0.4f, 0.4f));
    AppendMesh(cloud, engine::Flattened(LumpySphere(radius, 8, 5, 0.06f, 90u + static_cast<uint32_t>(k))),
               Place(at, {1.0f, 0.8f, 0.9f}, random.Range(0.0f, 60.0f)));
  }
  // Painted once the puffs are joined, so the gradient runs over the whole cloud instead of
  // starting again in each puff.
  engine::PaintGradientY(cloud, Hex(0xCFE3F5), kWhite);
  // Random radii and offsets leave the middle unknown until now, so the cloud is centred by its
  // finished bounds.
  const engine::MeshBounds b = engine::ComputeBounds(cloud);
  return engine::Transformed(cloud, Place(-(b.min + b.max) * 0.5f));
}

}  // namespace halvick::art
