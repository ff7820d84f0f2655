/*
 * Draws a mesh on the CPU. Yaw and pitch give a camera basis, every vertex is projected once along
 * it, and each triangle then fills the pixels it covers, with a depth buffer settling overlaps.
 * Normals and colours are read by vertex index, and so are uvs when a texture is given. An empty
 * mesh yields the plain background.
 */
#include "tests/support/mesh_preview.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <vector>

#include "engine/image/image_painter.h"
#include "engine/render/mesh_builder.h"

namespace halvick::test {

engine::Image RenderMeshPreview(const engine::MeshData& mesh, const PreviewView& view) {
  const int size = view.size;
  engine::Image image(size, size, {200, 210, 225, 255});
  if (mesh.Empty()) return image;
  const float yaw = glm::radians(view.yawDegrees);
  const float pitch = glm::radians(view.pitchDegrees);
  const glm::vec3 forward =
      glm::normalize(glm::vec3(std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)));
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
  const glm::vec3 up = glm::cross(forward, right);
  const glm::vec3 light = glm::normalize(glm::vec3(-0.4f, 0.85f, -0.35f));

  const engine::MeshBounds bounds = engine::ComputeBounds(mesh);
  const glm::vec3 centre = (bounds.min + bounds.max) * 0.5f;
  // Half the box's diagonal bounds the mesh from any angle; the floor avoids dividing by zero when
  // all vertices coincide.
  const float extent = std::max(glm::length(bounds.max - bounds.min) * 0.5f, 1e-3f);
  // For size 160 the half diagonal becomes 76.8 of the 80 pixels from centre to edge, leaving a
  // small margin.
  const float scale = static_cast<float>(size) * 0.48f / extent;

  std::vector<glm::vec3> screen(mesh.VertexCount());
  for (size_t i = 0; i < screen.size(); ++i) {
    const glm::vec3 p = mesh.positions[i] - centre;
    // x and y are pixels from the centre with y up; z stays in mesh units, as it is only compared.
    screen[i] = {glm::dot(p, right) * scale, glm::dot(p, up) * scale, glm::dot(p, forward)};
  }
  std::vector<float> depth(static_cast<size_t>(size * size), std::numeric_limits<float>::max());
  const float half = static_cast<float>(size) * 0.5f;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    const glm::vec3 a = screen[i0], b = screen[i1], c = screen[i2];
    // Twice the signed area: (0,0), (0,1), (1,0) gives -1, clockwise and kept. Zero is dropped as
    // well, so the weights never divide by it.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area >= 0.0f) continue;  // counter-clockwise on screen: a back face
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}) + half)));
    const int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}) + half)));
    const int y0 = std::max(0, static_cast<int>(std::floor(half - std::max({a.y, b.y, c.y}))));
    const int y1 = std::min(size - 1, static_cast<int>(std::ceil(half - std::min({a.y, b.y, c.y}))));
    for (int py = y0; py <= y1; ++py) {
      for (int px = x0; px <= x1; ++px) {
        // Samples the pixel's centre and flips y, since rows run downwards: at size 160 pixel
        // (0,0) becomes (-79.5, 79.5).
        const glm::vec2 p(static_cast<float>(px) + 0.5f - half, half - (static_cast<float>(py) + 0.5f));
        const float w0 = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
        const float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
        const float w2 = 1.0f - w0 - w1;
        if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
        const float z = w0 * a.z + w1 * b.z + w2 * c.z;
        float& stored = depth[static_cast<size_t>(py * size + px)];
        // Smaller z is nearer; at equal depth the triangle drawn first stays.
        if (z >= stored) continue;
        stored = z;
        const glm::vec3 n = glm::normalize(w0 * mesh.normals[i0] + w1 * mesh.normals[i1] + w2 * mesh.normals[i2]);
        glm::vec4 color = w0 * mesh.colors[i0] + w1 * mesh.colors[i1] + w2 * mesh.colors[i2];
        if (view.texture && !view.texture->Empty()) {
          const glm::vec2 uv = w0 * mesh.uvs[i0] + w1 * mesh.uvs[i1] + w2 * mesh.uvs[i2];
          // A uv of 1 would land one past the last texel, so coordinates are clamped, not wrapped.
          const int tx = std::clamp(static_cast<int>(uv.x * view.texture->Width()), 0, view.texture->Width() - 1);
          const int ty = std::clamp(static_cast<int>(uv.y * view.texture->Height()), 0, view.texture->Height() - 1);
          color *= engine::ToColor(view.texture->At(tx, ty));
        }
        // Faces turned from the light keep 0.55 of their colour; those facing it reach 1.
        const float lit = 0.55f + 0.45f * std::max(0.0f, glm::dot(n, light));
        image.Set(px, py, engine::ToRgba8(glm::vec4(glm::vec3(color) * lit, 1.0f)));
      }
    }
  }
  return image;
}

}  // namespace halvick::test
