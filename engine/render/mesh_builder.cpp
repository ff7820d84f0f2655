/*
 * Builds triangle meshes for basic shapes, and combines, flattens and paints them. The shape
 * builders add vertices through PushVertex, which keeps the position, normal, uv and colour arrays
 * the same length, and triangles through PushTriangle, which chooses the winding from the vertex
 * normals; vertices must therefore be in place before their triangles. The combining and painting
 * functions index the other arrays by position index, so a mesh passed to them needs all of them
 * filled.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <numbers>

namespace engine {
namespace {

constexpr glm::vec4 kWhite{1.0f};

// Starts each vertex white, which leaves the instance colour unchanged when the mesh shader
// multiplies the two.
uint32_t PushVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  m.colors.push_back(kWhite);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// Adds a triangle wound so that its front faces the side its vertex normals
// point to; builders can then list corners in either order.
void PushTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  // The cross product is twice the triangle's area long, so the test below drops areas under about
  // 5e-8. Builders count on this where a ring shrinks to a point, as at cone tips and sphere
  // poles.
  const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  if (glm::dot(face, face) < 1e-14f) return;  // degenerate: nothing to draw
  const glm::vec3 outward = m.normals[a] + m.normals[b] + m.normals[c];
  if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Two triangles per cell of a grid of rows + 1 by columns + 1 vertices laid
// row after row from the mesh's first vertex.
void PushGridTriangles(MeshData& m, int rows, int columns) {
  // With 4 columns a row holds 5 vertices, and the first cell becomes the triangles 0, 5, 6 and 0,
  // 6, 1.
  const uint32_t row = static_cast<uint32_t>(columns + 1);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      uint32_t a = static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
      PushTriangle(m, a, a + row, a + row + 1);
      PushTriangle(m, a, a + row + 1, a + 1);
    }
  }
}

// Flat quad; `right` and `up` are half extents as seen from in front.
void PushQuad(MeshData& m, glm::vec3 center, glm::vec3 right, glm::vec3 up, glm::vec3 normal,
              glm::vec2 uvMin = {0.0f, 0.0f}, glm::vec2 uvMax = {1.0f, 1.0f}) {
  // Every quad gets four vertices of its own, so neighbouring faces keep separate normals and a
  // hard edge. Texture v grows downwards, from uvMin.y at the top.
  uint32_t tl = PushVertex(m, center - right + up, normal, {uvMin.x, uvMin.y});
  uint32_t tr = PushVertex(m, center + right + up, normal, {uvMax.x, uvMin.y});
  uint32_t br = PushVertex(m, center + right - up, normal, {uvMax.x, uvMax.y});
  uint32_t bl = PushVertex(m, center - right - up, normal, {uvMin.x, uvMax.y});
  PushTriangle(m, tl, tr, br);
  PushTriangle(m, tl, br, bl);
}

// The six faces of a box: outward normal and the face's up axis as seen from
// in front; right = cross(up, -normal) in the left-handed view.
struct FaceFrame {
  glm::vec3 normal;
  glm::vec3 up;
};
constexpr FaceFrame kFaces[6] = {
    {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
};

// For the -z face with up +y this is cross((0,1,0), (0,0,1)) = (1,0,0): a viewer looking along +z
// has +x on the right.
glm::vec3 FaceRight(const FaceFrame& f) { return glm::cross(f.up, -f.normal); }

// Component of `half` along an axis vector with one non-zero entry.
float Along(glm::vec3 half, glm::vec3 axis) { return glm::dot(half, glm::abs(axis)); }

}  // namespace

// [SECTION] Primitives

MeshData MakeBox(glm::vec3 size) {
  MeshData m;
  const glm::vec3 half = size * 0.5f;
  for (const FaceFrame& f : kFaces) {
    const glm::vec3 right = FaceRight(f);
    // For a size of (2, 4, 6) the +x face is centred at (1, 0, 0) and reaches 3 to each side along
    // z and 2 along y.
    PushQuad(m, f.normal * Along(half, f.normal), right * Along(half, right), f.up * Along(half, f.up), f.normal);
  }
  return m;
}

MeshData MakeBevelBox(glm::vec3 size, float bevel) {
  const glm::vec3 half = size * 0.5f;
  const float smallest = std::min({half.x, half.y, half.z});
  // Staying under the smallest half extent keeps `inner` above zero, which faceUv divides by. Size
  // (1, 1, 0.2) with bevel 0.3 gives 0.098 and leaves 0.002 of inner half extent on z. No side may
  // be negative, as clamp needs an upper bound not below the lower.
  const float b = std::clamp(bevel, 0.0f, smallest * 0.98f);
  if (b <= 0.0f) return MakeBox(size);
  const glm::vec3 inner = half - glm::vec3(b);

  MeshData m;
  // Main faces, pulled in by the bevel on their two tangent axes.
  for (const FaceFrame& f : kFaces) {
    const glm::vec3 right = FaceRight(f);
    PushQuad(m, f.normal * Along(half, f.normal), right * Along(inner, right), f.up * Along(inner, f.up), f.normal);
  }
  // Where a point of the main face with normal `n` lies, and its texture
  // coordinate on that face.
  auto facePoint = [&](glm::vec3 n, glm::vec3 signs) {
    // Keeps the face's own axis at the full half extent and puts the other two at the inner one.
    // These are exactly the corners of the main faces, so bevels meet them without gaps: half 1,
    // bevel 0.1, n = +x and signs (1, -1, 1) give (1, -0.9, 0.9).
    return n * Along(half, n) + (glm::vec3(1.0f) - glm::abs(n)) * signs * inner;
  };
  auto faceUv = [&](glm::vec3 n, glm::vec3 p) {
    for (const FaceFrame& f : kFaces) {
      // Exact comparison holds because the normals passed in and those in the table contain only 0
      // and plus or minus 1.
      if (f.normal != n) continue;
      const glm::vec3 right = FaceRight(f);
      float u = 0.5f + 0.5f * glm::dot(p, right) / Along(inner, right);
      float v = 0.5f - 0.5f * glm::dot(p, f.up) / Along(inner, f.up);
      return glm::vec2(u, v);
    }
    return glm::vec2(0.0f);
  };
  auto pushFacePoint = [&](glm::vec3 n, glm::vec3 signs, glm::vec3 normal) {
    glm::vec3 p = facePoint(n, signs);
    return PushVertex(m, p, normal, faceUv(n, p));
  };
  // Edge bevels: one quad per pair of neighbouring faces.
  for (int a = 0; a < 3; ++a) {
    for (int c = a + 1; c < 3; ++c) {
      // The axes 0, 1 and 2 add up to 3, so this is the one left over, along which the edge runs.
      // Three axis pairs with four sign choices each give the 12 edges.
      const int t = 3 - a - c;
      for (float sa : {-1.0f, 1.0f}) {
        for (float sc : {-1.0f, 1.0f}) {
          glm::vec3 na(0.0f), nc(0.0f);
          na[a] = sa;
          nc[c] = sc;
          const glm::vec3 normal = glm::normalize(na + nc);
          glm::vec3 lo(0.0f), hi(0.0f);
          lo[a] = hi[a] = sa;
          lo[c] = hi[c] = sc;
          lo[t] = -1.0f;
          hi[t] = 1.0f;
          // One sign vector serves both faces, since facePoint ignores the sign on the axis of its
          // own normal. The four points go around the quad: along the first face, then back along
          // the second.
          uint32_t p0 = pushFacePoint(na, lo, normal);
          uint32_t p1 = pushFacePoint(na, hi, normal);
          uint32_t p2 = pushFacePoint(nc, hi, normal);
          uint32_t p3 = pushFacePoint(nc, lo, normal);
          PushTriangle(m, p0, p1, p2);
          PushTriangle(m, p0, p2, p3);
        }
      }
    }
  }
  // Corner bevels: one triangle per corner.
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      for (float sz : {-1.0f, 1.0f}) {
        const glm::vec3 signs(sx, sy, sz);
        const glm::vec3 normal = glm::normalize(signs);
        // Each corner joins one point from each of the three faces meeting there, under a shared
        // diagonal normal.
        uint32_t px = pushFacePoint({sx, 0, 0}, signs, normal);
        uint32_t py = pushFacePoint({0, sy, 0}, signs, normal);
        uint32_t pz = pushFacePoint({0, 0, sz}, signs, normal);
        PushTriangle(m, px, py, pz);
      }
    }
  }
  return m;
}

// Lies flat at y = 0, centred on the origin, with size.y as its extent along z. Texture v runs
// against z, from 1 at the lowest z to 0 at the highest. At least one segment per side avoids a
// division by zero.
MeshData MakePlane(glm::vec2 size, int segmentsX, int segmentsZ) {
  segmentsX = std::max(segmentsX, 1);
  segmentsZ = std::max(segmentsZ, 1);
  MeshData m;
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  for (int j = 0; j <= segmentsZ; ++j) {
    for (int i = 0; i <= segmentsX; ++i) {
      float fx = static_cast<float>(i) / static_cast<float>(segmentsX);
      float fz = static_cast<float>(j) / static_cast<float>(segmentsZ);
      PushVertex(m, {(fx - 0.5f) * size.x, 0.0f, (fz - 0.5f) * size.y}, up, {fx, 1.0f - fz});
    }
  }
  PushGridTriangles(m, segmentsZ, segmentsX);
  return m;
}

// Spins the profile around the y axis, one band per pair of points. The points must run upwards
// along the outer side for the normals to face out; listed the other way they face the axis. Bands
// share no vertices, so the profile's corners stay sharp while the surface is smooth around the
// axis.
MeshData MakeLathe(std::span<const LathePoint> profile, int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  if (profile.size() < 2) return m;
  float total = 0.0f;
  for (size_t k = 1; k < profile.size(); ++k) {
    total += std::hypot(profile[k].radius - profile[k - 1].radius, profile[k].y - profile[k - 1].y);
  }
  if (total <= 0.0f) return m;
  float walked = total;  // v counts from the top of the profile
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    const LathePoint p = profile[k];
    const LathePoint q = profile[k + 1];
    const float dr = q.radius - p.radius;
    const float dy = q.y - p.y;
    const float length = std::hypot(dr, dy);
    // A repeated point makes a band without length, which would divide by zero below.
    if (length <= 0.0f) continue;
    // The stored v is one minus this, so it goes from 0 at the first point to 1 at the last. A
    // cylinder of radius 1 and height 2 has segments 1, 2 and 1 long, giving v = 0, 0.25, 0.75 and
    // 1.
    const float v0 = walked / total;
    walked -= length;
    const float v1 = walked / total;
    // Outward normal of the band in the profile plane: the segment turned
    // a quarter away from the axis.
    const float nr = dy / length;
    // A wall going straight up has dr = 0 and gets the normal (1, 0); a bottom cap going outwards
    // has dy = 0 and gets (0, -1).
    const float ny = -dr / length;
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int j = 0; j <= segments; ++j) {
      // The last step repeats the first direction with u = 1, so the texture does not run
      // backwards across the seam.
      float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(segments);
      float c = std::cos(angle);
      float s = std::sin(angle);
      glm::vec3 normal = glm::normalize(glm::vec3(nr * c, ny, nr * s));
      float u = static_cast<float>(j) / static_cast<float>(segments);
      PushVertex(m, {p.radius * c, p.y, p.radius * s}, normal, {u, 1.0f - v0});
      PushVertex(m, {q.radius * c, q.y, q.radius * s}, normal, {u, 1.0f - v1});
    }
    for (int j = 0; j < segments; ++j) {
      // Vertices come in pairs, p then q, so a + 2 and a + 3 are the same pair one step further
      // round.
      uint32_t a = first + static_cast<uint32_t>(2 * j);
      PushTriangle(m, a, a + 1, a + 3);
      PushTriangle(m, a, a + 3, a + 2);
    }
  }
  return m;
}

// Starting and ending on the axis closes both ends with caps.
MeshData MakeCylinder(float radius, float height, int segments) {
  const float h = height * 0.5f;
  const LathePoint profile[] = {{0.0f, -h}, {radius, -h}, {radius, h}, {0.0f, h}};
  return MakeLathe(profile, segments);
}

MeshData MakeCone(float radius, float height, int segments) {
  const float h = height * 0.5f;
  const LathePoint profile[] = {{0.0f, -h}, {radius, -h}, {0.0f, h}};
  return MakeLathe(profile, segments);
}

MeshData MakeSphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  MeshData m;
  const float pi = std::numbers::pi_v<float>;
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / static_cast<float>(rings);
    float polar = v * pi;  // 0 at the top
    for (int j = 0; j <= segments; ++j) {
      float u = static_cast<float>(j) / static_cast<float>(segments);
      float azimuth = u * 2.0f * pi;
      // Both poles hold segments + 1 vertices at practically one point, each with its own u; the
      // sliver triangles between them are left to PushTriangle to drop.
      glm::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
      PushVertex(m, n * radius, glm::normalize(n), {u, v});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r) {
    for (int j = 0; j < segments; ++j) {
      uint32_t a = static_cast<uint32_t>(r) * row + static_cast<uint32_t>(j);
      PushTriangle(m, a, a + 1, a + row + 1);
      PushTriangle(m, a, a + row + 1, a + row);
    }
  }
  return m;
}

MeshData MakeTorus(float majorRadius, float minorRadius, int majorSegments, int minorSegments, float arcDegrees) {
  majorSegments = std::max(majorSegments, 3);
  minorSegments = std::max(minorSegments, 3);
  // An arc below 360 degrees leaves the two ends of the tube open, as no caps are added.
  const float arc = std::clamp(arcDegrees, 1.0f, 360.0f) * std::numbers::pi_v<float> / 180.0f;
  MeshData m;
  for (int i = 0; i <= majorSegments; ++i) {
    float u = static_cast<float>(i) / static_cast<float>(majorSegments);
    float a = u * arc;
    glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
    for (int j = 0; j <= minorSegments; ++j) {
      float v = static_cast<float>(j) / static_cast<float>(minorSegments);
      float b = v * 2.0f * std::numbers::pi_v<float>;
      // The tube angle starts at the outer rim, at majorRadius + minorRadius from the axis, and a
      // quarter turn later is at the top.
      glm::vec3 n = radial * std::cos(b) + glm::vec3(0.0f, std::sin(b), 0.0f);
      PushVertex(m, radial * majorRadius + n * minorRadius, glm::normalize(n), {u, v});
    }
  }
  PushGridTriangles(m, majorSegments, minorSegments);
  return m;
}

// [SECTION] Combining and shading

void AppendMesh(MeshData& into, const MeshData& part, const glm::mat4& transform) {
  // Taken before anything is added, so that the part's indices can be moved past the vertices
  // already there. `part` must not be `into` itself: the loops append to the arrays they walk
  // through.
  const uint32_t base = static_cast<uint32_t>(into.positions.size());
  const glm::mat3 linear(transform);
  // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2 turns
  // (1, 1, 0) into (0.5, 1, 0) before normalising. The linear part must be invertible, so no axis
  // may be scaled to zero.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const bool mirrored = glm::determinant(linear) < 0.0f;
  for (size_t i = 0; i < part.positions.size(); ++i) {
    into.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
    into.normals.push_back(glm::normalize(normalMatrix * part.normals[i]));
    into.uvs.push_back(part.uvs[i]);
    into.colors.push_back(part.colors[i]);
  }
  for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    uint32_t a = part.indices[t] + base;
    uint32_t b = part.indices[t + 1] + base;
    uint32_t c = part.indices[t + 2] + base;
    // Mirroring turns triangles inside out; swapping two corners restores their front side.
    if (mirrored) std::swap(b, c);
    into.indices.insert(into.indices.end(), {a, b, c});
  }
}

MeshData Transformed(const MeshData& mesh, const glm::mat4& transform) {
  MeshData out;
  AppendMesh(out, mesh, transform);
  return out;
}

MeshData Flattened(const MeshData& mesh) {
  MeshData out;
  out.positions.reserve(mesh.indices.size());
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t corner[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    // The new normal comes from the winding alone and the old normals are not read, so the input
    // must already be wound outwards.
    glm::vec3 face = glm::cross(mesh.positions[corner[1]] - mesh.positions[corner[0]],
                                mesh.positions[corner[2]] - mesh.positions[corner[0]]);
    if (glm::dot(face, face) < 1e-14f) continue;
    face = glm::normalize(face);
    // Each triangle gets three vertices of its own with one normal, so lighting at the corners
    // equals lighting at every pixel. Shared input vertices are duplicated.
    for (uint32_t k : corner) {
      uint32_t v = PushVertex(out, mesh.positions[k], face, mesh.uvs[k]);
      out.colors[v] = mesh.colors[k];
      out.indices.push_back(v);
    }
  }
  return out;
}

void PaintColor(MeshData& mesh, glm::vec4 color) { std::fill(mesh.colors.begin(), mesh.colors.end(), color); }

void PaintGradientY(MeshData& mesh, glm::vec4 bottom, glm::vec4 top) {
  const MeshBounds bounds = ComputeBounds(mesh);
  const float height = bounds.max.y - bounds.min.y;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    // With y from -1 to 1, a vertex at 0.5 gets f = 0.75. A mesh without height takes the bottom
    // colour throughout.
    float f = height > 0.0f ? (mesh.positions[i].y - bounds.min.y) / height : 0.0f;
    mesh.colors[i] = bottom + (top - bottom) * f;
  }
}

MeshBounds ComputeBounds(const MeshData& mesh) {
  MeshBounds bounds;
  // An empty mesh gives the default bounds, as there is no first position to start from.
  if (mesh.positions.empty()) return bounds;
  bounds.min = bounds.max = mesh.positions.front();
  for (const glm::vec3& p : mesh.positions) {
    bounds.min = glm::min(bounds.min, p);
    bounds.max = glm::max(bounds.max, p);
  }
  return bounds;
}

}  // namespace engine
