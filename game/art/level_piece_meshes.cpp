#include "game/art/level_piece_meshes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.h"
#include "game/art/palette.h"

namespace halvick::art {
namespace {

using namespace palette;
using engine::AppendMesh;
using engine::MeshData;

glm::mat4 Translate(glm::vec3 v) { return glm::translate(glm::mat4(1.0f), v); }
glm::mat4 RotateX(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), {1, 0, 0}); }
glm::mat4 RotateY(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), {0, 1, 0}); }

MeshData Painted(MeshData mesh, glm::vec4 color) {
  engine::PaintColor(mesh, color);
  return mesh;
}

constexpr float kCubeBevel = 0.06f;
constexpr float kCoinRadius = 0.4f;
constexpr int kCoinSides = 20;
constexpr int kFarCoinSides[] = {10, 8, 6};

MeshData CoinWithSides(int sides) {
  // Profile along the coin's axis: recessed face, raised rim, edge.
  const engine::LathePoint profile[] = {
      {0.0f, -0.035f}, {0.29f, -0.035f}, {0.31f, -0.055f}, {kCoinRadius, -0.055f},
      {kCoinRadius, 0.055f},  {0.31f, 0.055f},  {0.29f, 0.035f},  {0.0f, 0.035f},
  };
  MeshData coin = engine::MakeLathe(profile, sides);
  for (size_t i = 0; i < coin.VertexCount(); ++i) {
    const glm::vec3 p = coin.positions[i];
    const float radius = glm::length(glm::vec2(p.x, p.z));
    // The rim shines brighter than the face; the face warms toward its centre.
    coin.colors[i] = radius > 0.3f ? Shade(kYellow, 0.2f) : glm::mix(kGold, kGoldDark, radius / 0.3f * 0.6f);
  }
  return Transformed(coin, RotateX(90.0f));  // the axis turns from +Y to +Z
}

// How far in from the true circle the middle of a side of a regular polygon lies.
float SideInset(float radius, int sides) { return radius * (1.0f - glm::cos(glm::pi<float>() / static_cast<float>(sides))); }

}  // namespace

MeshData MakeCubeMesh() { return engine::MakeBevelBox({1.0f, 1.0f, 1.0f}, kCubeBevel); }
MeshData MakeFarCubeMesh() { return engine::MakeBox({1.0f, 1.0f, 1.0f}); }
float FarCubeDetail() { return kCubeBevel * glm::root_two<float>(); }

MeshData MakeCoinMesh() { return CoinWithSides(kCoinSides); }
void GiveCoinStandIns(engine::Mesh& coin) {
  engine::Mesh* level = &coin;
  for (int sides : kFarCoinSides) {
    // Counted from the full coin, not the level before: the outline never
    // strays more than a pixel from what the near coin shows.
    const float detail = SideInset(kCoinRadius, sides) - SideInset(kCoinRadius, kCoinSides);
    level = &level->SetStandIn(CoinWithSides(sides), detail);
  }
}

MeshData MakeMagnetMesh() {
  const float bend = 0.3f;
  const float thick = 0.13f;
  MeshData magnet;
  // The bend: half a ring from +X over +Y to -X.
  AppendMesh(magnet, Painted(engine::MakeTorus(bend, thick, 12, 10, 180.0f), kRed), RotateX(-90.0f));
  for (float side : {-1.0f, 1.0f}) {
    AppendMesh(magnet, Painted(engine::MakeCylinder(thick, 0.22f, 10), kRed), Translate({side * bend, -0.11f, 0}));
    AppendMesh(magnet, Painted(engine::MakeCylinder(thick, 0.14f, 10), kSilver), Translate({side * bend, -0.29f, 0}));
  }
  // Centre the shape on the origin: it spans y in [-0.36, 0.43].
  return Transformed(magnet, Translate({0.0f, -0.035f, 0.0f}));
}

MeshData MakeSpeedUpMesh() {
  MeshData pad = Painted(engine::MakeBevelBox({1.6f, 0.08f, 2.0f}, 0.03f), kTeal);
  pad = Transformed(pad, Translate({0.0f, 0.04f, 0.0f}));
  MeshData glow = Painted(engine::MakeBevelBox({1.3f, 0.02f, 1.7f}, 0.008f), Shade(kSky, 0.2f));
  AppendMesh(pad, glow, Translate({0.0f, 0.085f, 0.0f}));
  const float armLength = 0.6f;
  for (int k = 0; k < 3; ++k) {
    const glm::vec3 tip(0.0f, 0.11f, -0.45f + 0.5f * static_cast<float>(k));
    const glm::vec4 color = glm::mix(kYellow, kOrange, static_cast<float>(k) / 2.0f);
    MeshData arm = Painted(engine::MakeBevelBox({0.16f, 0.04f, armLength}, 0.015f), color);
    for (float side : {1.0f, -1.0f}) {
      // Each arm runs from behind, on its side, forward to the tip.
      const float angle = 45.0f * side;
      const glm::vec3 direction(glm::sin(glm::radians(angle)), 0.0f, glm::cos(glm::radians(angle)));
      AppendMesh(pad, arm, Translate(tip - direction * (armLength * 0.5f - 0.06f)) * RotateY(angle));
    }
  }
  return pad;
}

MeshData MakeFlameMesh() {
  const engine::LathePoint tongue[] = {{0.0f, 0.0f},  {0.2f, 0.1f},   {0.24f, 0.26f},
                                       {0.17f, 0.5f}, {0.07f, 0.72f}, {0.0f, 0.9f}};
  const engine::LathePoint heart[] = {{0.0f, 0.0f}, {0.13f, 0.08f}, {0.15f, 0.22f}, {0.08f, 0.42f}, {0.0f, 0.55f}};
  MeshData flame = engine::Flattened(engine::MakeLathe(tongue, 7));
  engine::PaintGradientY(flame, kOrange, kRed);
  // Two smaller tongues leaning out at the sides give the flicker its shape.
  for (float side : {-1.0f, 1.0f}) {
    MeshData small = engine::Flattened(engine::MakeLathe(tongue, 6));
    engine::PaintGradientY(small, kYellow, kOrange);
    const glm::mat4 lean = Translate({side * 0.13f, 0.0f, -0.03f}) *
                           glm::rotate(glm::mat4(1.0f), glm::radians(-side * 18.0f), {0, 0, 1}) *
                           glm::scale(glm::mat4(1.0f), glm::vec3(0.6f, 0.62f, 0.6f));
    AppendMesh(flame, small, lean);
  }
  MeshData core = engine::Flattened(engine::MakeLathe(heart, 6));
  engine::PaintGradientY(core, Shade(kYellow, 0.5f), kYellow);
  // The heart pokes out at the front (-Z, toward the following camera).
  AppendMesh(flame, core, Translate({0.0f, 0.01f, -0.11f}) * RotateY(25.0f));
  return flame;
}

glm::vec4 BonusStepColor(int index) {
  static constexpr glm::vec4 kSteps[12] = {
      Hex(0xFF4D5E), Hex(0xFF7A3D), Hex(0xFFA62E), Hex(0xFFD43B), Hex(0xC8E04A), Hex(0x7BD84A),
      Hex(0x3FD8B0), Hex(0x29C4E8), Hex(0x3C9BF0), Hex(0x5B6FE8), Hex(0x8A5AE8), Hex(0xC45AE0),
  };
  return kSteps[((index % 12) + 12) % 12];
}

}  // namespace halvick::art
