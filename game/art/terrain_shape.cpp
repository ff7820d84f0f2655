/*
 * Works out the bounds and heights of the ground around a set of rectangles and turns them into a
 * mesh. Height depends on the distance to the nearest footprint, and MakeFittedTerrainMesh samples
 * it at the vertices of a flat grid laid over Min to Max. Shape queries use world coordinates;
 * only the finished vertices are relative to the origin.
 */
#include "game/art/terrain_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/mesh_builder.h"
#include "game/art/scenery_meshes.h"

namespace halvick::art {
namespace {

constexpr int kMaxCells = 200;  // per side: a few hundred thousand vertices at most

// Zero inside the rectangle. For a footprint from (0, 0) to (10, 10), the point (13, 14) is (3, 4)
// outside and so 5 away.
float DistanceTo(const TerrainFootprint& f, glm::vec2 p) {
  const glm::vec2 outside = glm::max(glm::max(f.min - p, p - f.max), glm::vec2(0.0f));
  return glm::length(outside);
}

}  // namespace

glm::vec2 TerrainShape::Min() const {
  glm::vec2 m(std::numeric_limits<float>::max());
  for (const TerrainFootprint& f : footprints) m = glm::min(m, f.min);
  return footprints.empty() ? glm::vec2(0.0f) : m - reach;
}

glm::vec2 TerrainShape::Max() const {
  glm::vec2 m(std::numeric_limits<float>::lowest());
  for (const TerrainFootprint& f : footprints) m = glm::max(m, f.max);
  return footprints.empty() ? glm::vec2(0.0f) : m + reach;
}

bool TerrainShape::Covers(glm::vec2 point) const {
  if (footprints.empty()) return false;
  const glm::vec2 lo = Min();
  const glm::vec2 hi = Max();
  return point.x >= lo.x && point.y >= lo.y && point.x <= hi.x && point.y <= hi.y;
}

float TerrainShape::Height(glm::vec2 point) const {
  float nearest = std::numeric_limits<float>::max();
  for (const TerrainFootprint& f : footprints) nearest = std::min(nearest, DistanceTo(f, point));
  const float away = std::max(0.0f, nearest - flatWidth);
  if (away <= 0.0f) return 0.0f;
  const float rise = std::clamp(away / riseWidth, 0.0f, 1.0f);
  const float rolling = std::sin(point.x * 0.21f) * std::cos(point.y * 0.13f) + 0.6f * std::sin(point.y * 0.07f + point.x * 0.05f);
  // Squaring the rise eases the hills in, while the last term goes on climbing beyond riseWidth.
  // With the default widths, a point 50 from the nearest footprint has away = 10 and rise = 0.4;
  // where rolling is 0 its height is 0.16 * 2.2 + 0.8 = 1.15.
  return rise * rise * (2.2f + 1.6f * rolling) + away * 0.08f;
}

engine::MeshData MakeFittedTerrainMesh(int variant, const TerrainShape& shape, glm::vec2 origin) {
  if (shape.footprints.empty()) return {};
  const glm::vec2 lo = shape.Min();
  const glm::vec2 size = shape.Max() - lo;
  // The coarsest demand wins: an extent of 1300 units needs cells of 6.5 to stay within 200 per
  // side, whatever cellSize asks for.
  const float cell = std::max({shape.cellSize, size.x / kMaxCells, size.y / kMaxCells, 0.5f});
  const int cellsX = std::max(1, static_cast<int>(std::ceil(size.x / cell)));
  const int cellsZ = std::max(1, static_cast<int>(std::ceil(size.y / cell)));
  engine::MeshData ground = engine::MakePlane(size, cellsX, cellsZ);
  const glm::vec2 centre = lo + size * 0.5f;
  for (size_t i = 0; i < ground.VertexCount(); ++i) {
    glm::vec3& p = ground.positions[i];
    const glm::vec2 world = centre + glm::vec2(p.x, p.z);
    // Height is taken at the world position before the origin is subtracted, so moving the origin
    // does not change the hills.
    p = {world.x - origin.x, shape.Height(world), world.y - origin.y};
    // Taken from world coordinates, so the texture keeps its place on the ground when the bounds
    // or the origin change.
    ground.uvs[i] = glm::vec2(world.x, -world.y) / 8.0f;
  }
  return PaintTerrain(variant, std::move(ground), origin);
}

}  // namespace halvick::art
