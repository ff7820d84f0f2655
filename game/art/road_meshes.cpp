/*
 * Builds the road pieces and the unit solids that ramps and raised ground are scaled from. The
 * straight and the turn only describe a centre line and its left-hand directions; RoadStrip turns
 * either into surface and skirts. Faces are assembled through small helpers that keep the vertex
 * arrays in step and correct the winding, so shape code gives corners and a facing direction.
 * Raised ground takes a finished unit mesh and recomputes its texture coordinates and colours
 * after scaling.
 */
#include "game/art/road_meshes.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.h"

namespace halvick::art {

namespace {

constexpr float kSkirtDepth = 0.5f;
constexpr float kKerbU = 0.02f;  // a column of the road texture inside the kerb

// Appends a triangle whose front face looks along `facing`.
void AddTriangle(engine::MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, glm::vec3 facing) {
  // The cross product tells which way the given order faces; swapping two corners turns it round,
  // so callers needn't care about winding.
  const glm::vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
  if (glm::dot(n, facing) < 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Appends to all four arrays together, so one index is valid in each of them.
uint32_t AddVertex(engine::MeshData& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back(uv);
  mesh.colors.emplace_back(1.0f);
  return static_cast<uint32_t>(mesh.positions.size() - 1);
}

// A quad a-b-c-d (in order around it) facing `normal`.
void AddQuad(engine::MeshData& mesh, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec3 normal) {
  // Each quad gets four vertices of its own, so neighbouring faces keep separate normals and
  // texture coordinates.
  uint32_t i[4];
  for (int k = 0; k < 4; ++k) i[k] = AddVertex(mesh, corners[k], normal, uvs[k]);
  AddTriangle(mesh, i[0], i[1], i[2], normal);
  AddTriangle(mesh, i[0], i[2], i[3], normal);
}

// A road surface along a centre line sampled at `centre` with the unit
// direction to the left kerb at each sample, plus its two skirts.
engine::MeshData RoadStrip(const std::vector<glm::vec3>& centre, const std::vector<glm::vec3>& left) {
  // Both lists must have the same length; fewer than two samples give an empty mesh.
  engine::MeshData mesh;
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const float half = kRoadWidth * 0.5f;
  float v = 0.0f;
  for (size_t k = 0; k + 1 < centre.size(); ++k) {
    const float length = glm::length(centre[k + 1] - centre[k]);
    // v grows with the distance along the centre line, so the texture keeps its scale through a
    // turn: a straight of 25 units ends at v = 2.5.
    const float v1 = v + length / kRoadTextureLength;
    const glm::vec3 l0 = centre[k] + left[k] * half;
    const glm::vec3 r0 = centre[k] - left[k] * half;
    const glm::vec3 l1 = centre[k + 1] + left[k + 1] * half;
    const glm::vec3 r1 = centre[k + 1] - left[k + 1] * half;
    AddQuad(mesh, {l0, l1, r1, r0}, {{0.0f, v}, {0.0f, v1}, {1.0f, v1}, {1.0f, v}}, up);
    const glm::vec3 down(0.0f, -kSkirtDepth, 0.0f);
    // One normal for the whole skirt piece, halfway between the directions at its ends; these must
    // not be opposite, or the sum has no direction.
    const glm::vec3 outLeft = glm::normalize(left[k] + left[k + 1]);
    // u is the same at all four corners, so the skirt repeats a single kerb column instead of
    // squeezing in the road's width.
    AddQuad(mesh, {l0, l1, l1 + down, l0 + down}, {{kKerbU, v}, {kKerbU, v1}, {kKerbU, v1}, {kKerbU, v}}, outLeft);
    AddQuad(mesh, {r0, r1, r1 + down, r0 + down},
            {{1.0f - kKerbU, v}, {1.0f - kKerbU, v1}, {1.0f - kKerbU, v1}, {1.0f - kKerbU, v}}, -outLeft);
    v = v1;
  }
  return mesh;
}

}  // namespace

engine::MeshData MakeStraightRoadMesh(float length) {
  const glm::vec3 left(-1.0f, 0.0f, 0.0f);
  return RoadStrip({glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, length)}, {left, left});
}

engine::MeshData MakeTurnRoadMesh(int segments) {
  if (segments < 2) segments = 2;
  const glm::vec3 pivot(-kTurnRadius, 0.0f, 0.0f);
  std::vector<glm::vec3> centre;
  std::vector<glm::vec3> left;
  for (int k = 0; k <= segments; ++k) {
    // The angle goes from 0 to 90 degrees: the first sample is pivot + (5, 0, 0), the origin, and
    // the last is (-5, 0, 5).
    const float angle = 0.5f * 3.14159265f * static_cast<float>(k) / static_cast<float>(segments);
    const glm::vec3 outward(std::cos(angle), 0.0f, std::sin(angle));  // from the pivot
    centre.push_back(pivot + outward * kTurnRadius);
    left.push_back(-outward);  // a left turn keeps its pivot on the left
  }
  return RoadStrip(centre, left);
}

engine::MeshData MakeWedgeMesh() {
  engine::MeshData mesh;
  const glm::vec3 a(-0.5f, 0.0f, 0.0f), b(0.5f, 0.0f, 0.0f);  // front edge on the ground
  const glm::vec3 c(-0.5f, 0.0f, 1.0f), d(0.5f, 0.0f, 1.0f);  // back edge on the ground
  const glm::vec3 e(-0.5f, 1.0f, 1.0f), f(0.5f, 1.0f, 1.0f);  // back edge on top
  const glm::vec3 slope = glm::normalize(glm::vec3(0.0f, 1.0f, -1.0f));
  AddQuad(mesh, {a, e, f, b}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}, slope);
  AddQuad(mesh, {c, e, f, d}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}, glm::vec3(0, 0, 1));
  AddQuad(mesh, {a, c, d, b}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, glm::vec3(0, -1, 0));
  // The same corner order serves both sides; AddTriangle flips it for the one where it would face
  // inward.
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 p0(0.5f * side, 0.0f, 0.0f), p1(0.5f * side, 0.0f, 1.0f), p2(0.5f * side, 1.0f, 1.0f);
    const glm::vec3 n(side, 0.0f, 0.0f);
    uint32_t i0 = AddVertex(mesh, p0, n, {0, 1});
    uint32_t i1 = AddVertex(mesh, p1, n, {1, 1});
    uint32_t i2 = AddVertex(mesh, p2, n, {1, 0});
    AddTriangle(mesh, i0, i1, i2, n);
  }
  return mesh;
}

engine::MeshData MakeBlockMesh() {
  return engine::Transformed(engine::MakeBox(glm::vec3(1.0f)),
                             glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.5f, 0.0f)));
}

engine::MeshData MakeRaisedGroundMesh(const engine::MeshData& unit, glm::vec3 size, glm::vec4 top, glm::vec4 side,
                                      float tile) {
  // Scaling comes first so that the positions read below are in final units. `unit` must have a
  // normal for every vertex.
  engine::MeshData mesh = engine::Transformed(unit, glm::scale(glm::mat4(1.0f), size));
  mesh.uvs.resize(mesh.VertexCount());
  mesh.colors.resize(mesh.VertexCount());
  for (size_t i = 0; i < mesh.VertexCount(); ++i) {
    const glm::vec3 p = mesh.positions[i];
    const glm::vec3 n = glm::abs(mesh.normals[i]);
    // Each face takes the plane it faces most: its texture keeps its proportions.
    glm::vec2 uv = n.y >= n.x && n.y >= n.z ? glm::vec2(p.x, p.z) : n.x >= n.z ? glm::vec2(p.z, -p.y) : glm::vec2(p.x, -p.y);
    // With a tile of 2, a face 6 units wide spans 3 repeats.
    mesh.uvs[i] = uv / tile;
    // For unit normals, 0.5 means up to 60 degrees from level: a wedge as high as it is long has
    // 0.707 and is painted `top`.
    mesh.colors[i] = mesh.normals[i].y > 0.5f ? top : side;
  }
  return mesh;
}

engine::MeshData MakeQuadMesh() { return engine::MakePlane(glm::vec2(1.0f)); }

}  // namespace halvick::art
