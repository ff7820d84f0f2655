// Generic mesh primitives and the operations that combine them. Every
// primitive is centred on the origin in the convention of mesh_data.h (+X
// right, +Y up, +Z forward, front faces clockwise seen from in front) and comes
// with unit normals, texture coordinates and white vertex colours.
#pragma once

#include <glm/mat4x4.hpp>
#include <span>

#include "engine/render/mesh_data.h"

namespace engine {

// [SECTION] Primitives

// Axis-aligned box; each face maps the whole texture, upright as seen from in
// front (top and bottom faces have +Z as their up).
MeshData MakeBox(glm::vec3 size);
// Box whose edges and corners are cut at 45 degrees, `bevel` deep along each
// axis (clamped to under half the smallest side). Each main face maps the whole
// texture; the bevels take the colour of the face edge they leave.
MeshData MakeBevelBox(glm::vec3 size, float bevel);
// Flat rectangle in the XZ plane facing +Y, split into a grid of cells; the
// texture's top edge lies along +Z.
MeshData MakePlane(glm::vec2 size, int segmentsX = 1, int segmentsZ = 1);

// A profile point of a lathe: distance from the Y axis and height.
struct LathePoint {
  float radius;
  float y;
};
// Revolves the profile (listed bottom to top) about +Y. Each profile segment
// is a band with its own normals (hard edges between bands, smooth around);
// points on the axis close the shape. u runs around, v from top (0) to bottom (1).
MeshData MakeLathe(std::span<const LathePoint> profile, int segments);
// Closed cylinder about +Y, y from -height/2 to height/2.
MeshData MakeCylinder(float radius, float height, int segments);
// Closed cone about +Y: base at -height/2, apex at +height/2.
MeshData MakeCone(float radius, float height, int segments);
// Sphere with smooth normals; `rings` bands from pole to pole.
MeshData MakeSphere(float radius, int segments, int rings);
// Ring about +Y in the XZ plane; `arcDegrees` under 360 leaves an open arc
// from +X turning toward +Z.
MeshData MakeTorus(float majorRadius, float minorRadius, int majorSegments, int minorSegments,
                   float arcDegrees = 360.0f);

// [SECTION] Combining and shading

// Appends `part` to `into`, moved by `transform` (normals follow; a mirroring
// transform keeps the winding of front faces right).
void AppendMesh(MeshData& into, const MeshData& part, const glm::mat4& transform = glm::mat4(1.0f));
// The mesh moved by `transform`, with the same rules as AppendMesh.
MeshData Transformed(const MeshData& mesh, const glm::mat4& transform);
// Every triangle with its own three vertices and the triangle's normal: the
// faceted low-poly look.
MeshData Flattened(const MeshData& mesh);
// Sets every vertex colour.
void PaintColor(MeshData& mesh, glm::vec4 color);
// Vertex colours blending from `bottom` at the lowest vertex to `top` at the
// highest (by y).
void PaintGradientY(MeshData& mesh, glm::vec4 bottom, glm::vec4 top);

struct MeshBounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};
// Smallest axis-aligned box around every position (zero box when empty).
MeshBounds ComputeBounds(const MeshData& mesh);

}  // namespace engine
