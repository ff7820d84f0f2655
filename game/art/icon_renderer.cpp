/*
 * Turns meshes into a small shaded picture in software. The first pass moves the vertices of the
 * parts into view space and gathers their bounds. The bounds then fix one scale and centre, so
 * nothing can be rasterised before that pass is complete. The second pass fills a colour and a
 * depth buffer at twice the picture's size, one triangle at a time, and the last step averages
 * those samples down to pixels with straight alpha. The depth buffer is shared by the parts, so
 * they hide one another correctly in whatever order they come.
 */
#include "game/art/icon_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace halvick::art {
namespace {

// Samples per pixel along each axis; with 2, a pixel's alpha moves in steps of a quarter.
constexpr int kSupersample = 2;
// Light runs from 0.5 on faces turned from the light to 1.1 on faces square to it, so the
// brightest spots need the clamp in RenderIcon.
constexpr float kAmbient = 0.5f;
constexpr float kDiffuse = 0.6f;
// Towards the light, in view space: from the upper left, in front.
const glm::vec3 kToLight = glm::normalize(glm::vec3(-0.45f, 0.8f, -0.55f));

struct ViewVertex {
  glm::vec3 position;  // view space
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 color;
};

// Nearest texel, with the texture repeating: a u of -0.25 wraps to 0.75. The clamp catches a
// fraction that rounds up to exactly 1, which would index one past the last column. Without a
// texture the result is white, which leaves the vertex colour unchanged when multiplied.
glm::vec4 Sample(const engine::Image* texture, glm::vec2 uv) {
  if (texture == nullptr || texture->Empty()) return glm::vec4(1.0f);
  const float u = uv.x - std::floor(uv.x);
  const float v = uv.y - std::floor(uv.y);
  const int x = std::clamp(static_cast<int>(u * static_cast<float>(texture->Width())), 0, texture->Width() - 1);
  const int y = std::clamp(static_cast<int>(v * static_cast<float>(texture->Height())), 0, texture->Height() - 1);
  const engine::Rgba8 p = texture->At(x, y);
  return glm::vec4(p.r, p.g, p.b, p.a) / 255.0f;
}

uint8_t Byte(float unit) { return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

engine::Image RenderIcon(std::span<const IconPart> parts, const IconView& view, int size) {
  size = std::max(size, 1);
  const int big = size * kSupersample;
  // The rightmost matrix acts first: yaw about the model's own upright axis, then pitch about the
  // view's X.
  const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(view.pitchDegrees), glm::vec3(1, 0, 0)) *
                         glm::rotate(glm::mat4(1.0f), glm::radians(view.yawDegrees), glm::vec3(0, 1, 0));

  // Every vertex in view space, and the bounds to fit.
  std::vector<std::vector<ViewVertex>> vertices(parts.size());
  // Inverted bounds: the first vertex replaces both, and if there is none they stay inverted,
  // which is the test for an empty picture below.
  glm::vec2 low(std::numeric_limits<float>::max());
  glm::vec2 high(std::numeric_limits<float>::lowest());
  for (size_t p = 0; p < parts.size(); ++p) {
    const engine::MeshData* mesh = parts[p].mesh;
    if (mesh == nullptr) continue;
    const glm::mat4 model = turn * parts[p].transform;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; the
    // part's transform must therefore be invertible.
    const glm::mat3 normalTurn = glm::mat3(glm::transpose(glm::inverse(model)));
    for (size_t i = 0; i < mesh->VertexCount(); ++i) {
      ViewVertex v;
      v.position = glm::vec3(model * glm::vec4(mesh->positions[i], 1.0f));
      // A vertex without a normal is lit as if it faced the viewer, who looks along +Z.
      v.normal = i < mesh->normals.size() ? glm::normalize(normalTurn * mesh->normals[i]) : glm::vec3(0, 0, -1);
      v.uv = i < mesh->uvs.size() ? mesh->uvs[i] : glm::vec2(0.0f);
      v.color = i < mesh->colors.size() ? mesh->colors[i] : glm::vec4(1.0f);
      low = glm::min(low, glm::vec2(v.position));
      high = glm::max(high, glm::vec2(v.position));
      vertices[p].push_back(v);
    }
  }
  engine::Image picture(size, size);
  if (low.x > high.x) return picture;

  // The margin is taken off both sides: a size of 64 gives 128 samples, and a margin of 0.08
  // leaves 107.5 of them for the model.
  const float usable = static_cast<float>(big) * (1.0f - 2.0f * view.margin);
  // The longer side decides the scale for both axes, so the model keeps its proportions.
  const float extent = std::max(high.x - low.x, high.y - low.y);
  const float scale = extent > 0.0f ? usable / extent : 1.0f;
  const glm::vec2 centre = (low + high) * 0.5f;
  // Y is flipped because picture rows count downward while view space has +Y up.
  auto toPixel = [&](glm::vec3 p) {
    return glm::vec2((p.x - centre.x) * scale + static_cast<float>(big) * 0.5f,
                     (centre.y - p.y) * scale + static_cast<float>(big) * 0.5f);
  };

  std::vector<glm::vec4> colour(static_cast<size_t>(big) * static_cast<size_t>(big), glm::vec4(0.0f));
  // Smaller z is nearer, so the buffer starts at the farthest possible value.
  std::vector<float> depth(colour.size(), std::numeric_limits<float>::max());
  for (size_t p = 0; p < parts.size(); ++p) {
    const engine::MeshData* mesh = parts[p].mesh;
    if (mesh == nullptr) continue;
    const std::vector<ViewVertex>& vs = vertices[p];
    for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
      const ViewVertex* corner[3] = {&vs[mesh->indices[t]], &vs[mesh->indices[t + 1]], &vs[mesh->indices[t + 2]]};
      // The camera looks along +Z: a face whose normal points along +Z is turned away.
      const glm::vec3 faceNormal =
          glm::cross(corner[1]->position - corner[0]->position, corner[2]->position - corner[0]->position);
      // Drops edge-on faces too. The test relies on winding alone, not on the stored normals.
      if (faceNormal.z >= 0.0f) continue;
      const glm::vec2 a = toPixel(corner[0]->position);
      const glm::vec2 b = toPixel(corner[1]->position);
      const glm::vec2 c = toPixel(corner[2]->position);
      const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      // The weights below divide by this area, so slivers of almost none are skipped.
      if (std::abs(area) < 1e-6f) continue;
      const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
      const int x1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
      const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
      const int y1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const glm::vec2 q(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
          // Each weight is the signed area of the triangle formed by the sample and the other two
          // corners, over the whole area. Dividing by the signed total makes the weights positive
          // inside whichever way the corners run on screen.
          const float w0 = ((b.x - q.x) * (c.y - q.y) - (b.y - q.y) * (c.x - q.x)) / area;
          const float w1 = ((c.x - q.x) * (a.y - q.y) - (c.y - q.y) * (a.x - q.x)) / area;
          const float w2 = 1.0f - w0 - w1;
          if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
          // Plain linear blending of z is exact here because the view has no perspective.
          const float z = w0 * corner[0]->position.z + w1 * corner[1]->position.z + w2 * corner[2]->position.z;
          const size_t at = static_cast<size_t>(y) * static_cast<size_t>(big) + static_cast<size_t>(x);
          // On equal depth the earlier triangle stays, so part order settles ties.
          if (z >= depth[at]) continue;
          depth[at] = z;
          const glm::vec3 n = glm::normalize(w0 * corner[0]->normal + w1 * corner[1]->normal + w2 * corner[2]->normal);
          const glm::vec2 uv = w0 * corner[0]->uv + w1 * corner[1]->uv + w2 * corner[2]->uv;
          const glm::vec4 vertexColour = w0 * corner[0]->color + w1 * corner[1]->color + w2 * corner[2]->color;
          const float light = kAmbient + kDiffuse * std::max(0.0f, glm::dot(n, kToLight));
          glm::vec4 shaded = vertexColour * Sample(parts[p].texture, uv);
          // Alpha is forced to 1: a covered sample is opaque whatever the alpha of its texture or
          // vertices, and transparency comes only from coverage.
          shaded = glm::vec4(glm::min(glm::vec3(shaded) * light, glm::vec3(1.0f)), 1.0f);
          colour[at] = shaded;
        }
      }
    }
  }

  // Down to the picture: each pixel the average of its samples (colour weighted by coverage).
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      glm::vec3 sum(0.0f);
      float cover = 0.0f;
      for (int sy = 0; sy < kSupersample; ++sy) {
        for (int sx = 0; sx < kSupersample; ++sx) {
          const glm::vec4& s = colour[static_cast<size_t>(y * kSupersample + sy) * static_cast<size_t>(big) +
                                      static_cast<size_t>(x * kSupersample + sx)];
          // Uncovered samples have w = 0 and add nothing, so edges don't darken. With two of four
          // samples red, the pixel is full red with alpha 0.5.
          sum += glm::vec3(s) * s.w;
          cover += s.w;
        }
      }
      // Avoids dividing by zero where no sample was hit.
      if (cover <= 0.0f) continue;
      const glm::vec3 rgb = sum / cover;
      const float alpha = cover / static_cast<float>(kSupersample * kSupersample);
      picture.Set(x, y, {Byte(rgb.x), Byte(rgb.y), Byte(rgb.z), Byte(alpha)});
    }
  }
  return picture;
}

}  // namespace halvick::art
