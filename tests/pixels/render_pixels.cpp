// Pictures drawn by the real renderer in a window (a virtual X server will
// do), probed by their pixels where a fault could hide:
//   - a mirrored flat piece (negative scale, as a right-hand turn of the road)
//     shows its surface like an unmirrored one;
//   - the sky (drawn after the opaque pieces) shows where nothing else is and
//     nowhere else; a nearer piece hides a farther one; a blob shadow darkens
//     its caster's ground and a skid mark shows where it lies, each drawn
//     from its own part of the frame's one buffer of quads;
//   - lit surfaces, flat or round, with a texture or without, take the same
//     share of the light (each kind of surface has a program of its own);
//   - on a screen wider than the canvas, a widget slid off the canvas leaves
//     the bars clear, and an overlay over the whole canvas dims the whole
//     screen.
// Exits 77 (skipped) where no window can be opened, 1 on a wrong pixel.
#include <cstdio>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/image/image.h"
#include "engine/image/texture.h"
#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/skid_marks.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_objects.h"
#include "engine/window/window.h"

namespace {

constexpr int kSkipped = 77;

struct Probe {
  int failures = 0;
  // The mean colour of a small square around (x, y), y from the top.
  static glm::vec3 Mean(const engine::Image& picture, int x, int y) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        engine::Rgba8 c = picture.At(x + dx, y + dy);
        sum += glm::vec3(c.r, c.g, c.b);
        ++n;
      }
    }
    return sum / static_cast<float>(n);
  }
  void Expect(const engine::Image& picture, const char* what, int x, int y, glm::vec3 expected, float tolerance = 24.0f) {
    glm::vec3 got = Mean(picture, x, y);
    glm::vec3 d = glm::abs(got - expected);
    if (d.x > tolerance || d.y > tolerance || d.z > tolerance) {
      ++failures;
      std::fprintf(stderr, "%s: pixel (%d, %d) is (%.0f, %.0f, %.0f), expected about (%.0f, %.0f, %.0f)\n", what, x, y,
                   got.x, got.y, got.z, expected.x, expected.y, expected.z);
    } else {
      std::printf("ok: %s\n", what);
    }
  }
  // The same where `camera` shows the point `world`.
  void ExpectSeen(const engine::Image& picture, const engine::Camera& camera, glm::vec3 world, const char* what,
                  glm::vec3 expected) {
    const glm::vec3 p = camera.WorldToScreenPoint(world);
    Expect(picture, what, static_cast<int>(p.x), picture.Height() - 1 - static_cast<int>(p.y), expected);
  }
};

// Steps one frame and reads it back; no picture counts as a failure of `what`.
bool Drawn(engine::Engine& engine, engine::GlRenderer& renderer, engine::Image& picture, Probe& probe, const char* what) {
  engine.Step();
  if (renderer.ReadPixels(engine::Screen::width(), engine::Screen::height(), picture)) return true;
  ++probe.failures;
  std::fprintf(stderr, "%s: no picture\n", what);
  return false;
}

engine::GameObject* Flat(const char* name, const std::shared_ptr<engine::Mesh>& mesh, engine::Color color,
                         glm::vec3 at, glm::vec3 scale) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale(scale);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->mesh = mesh;
  r->SetSharedMaterial(engine::Material::Create(name, engine::ShaderKind::Unlit, color));
  return go;
}

// Two pieces of road-like flat ground seen from above and behind, the right one mirrored.
void MirroredSurfaces(engine::GlRenderer& renderer, Probe& probe) {
  engine::Engine engine;
  engine::Screen::SetSize(320, 240);
  engine::RenderSystem::Current().SetBackend(&renderer);
  engine::GameObject* eye = engine::GameObject::Create("Camera");
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->backgroundColor = engine::Color::Black();
  eye->transform()->SetPosition({0.0f, 6.0f, -4.0f});
  eye->transform()->SetLocalEulerAngles({50.0f, 0.0f, 0.0f});
  auto plane = engine::Mesh::Create("plane", engine::MakePlane({2.5f, 2.5f}));
  Flat("plain", plane, {1.0f, 0.0f, 0.0f, 1.0f}, {-1.6f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f});
  Flat("mirrored", plane, {0.0f, 1.0f, 0.0f, 1.0f}, {1.6f, 0.0f, 1.0f}, {-1.0f, 1.0f, 1.0f});
  engine::Image picture;
  if (Drawn(engine, renderer, picture, probe, "mirrored surfaces")) {
    const glm::vec3 left = camera->WorldToScreenPoint({-1.6f, 0.0f, 1.0f});
    const glm::vec3 right = camera->WorldToScreenPoint({1.6f, 0.0f, 1.0f});
    auto row = [&](glm::vec3 p) { return picture.Height() - 1 - static_cast<int>(p.y); };
    probe.Expect(picture, "the unmirrored surface shows", static_cast<int>(left.x), row(left), {255, 0, 0});
    probe.Expect(picture, "the mirrored surface shows", static_cast<int>(right.x), row(right), {0, 255, 0});
  }
  engine::RenderSystem::Current().SetBackend(nullptr);
}

// Seen from straight above: a white floor, on it a flat caster with its blob
// shadow, a black skid mark, and a red block in front of a blue one; sky
// beyond the floor's edge.
void SkyShadowsAndDepth(engine::GlRenderer& renderer, Probe& probe) {
  engine::Engine engine;
  engine::Screen::SetSize(320, 240);
  engine::QualitySettings::SetQualityLevel(1);  // blob shadows on
  engine::RenderSystem::Current().SetBackend(&renderer);
  auto sky = engine::Material::Create("sky", engine::ShaderKind::Sky, {0.0f, 0.0f, 1.0f, 1.0f});
  sky->secondaryColor = {0.0f, 0.0f, 1.0f, 1.0f};
  engine::RenderSettings::SetSkybox(sky);
  engine::RenderSettings::SetFog(engine::Color::White(), 500.0f, 600.0f);
  engine::GameObject* eye = engine::GameObject::Create("Camera");
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->backgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};  // a clear colour the sky must cover
  eye->transform()->SetPosition({0.0f, 10.0f, 0.0f});
  eye->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto plane = engine::Mesh::Create("plane", engine::MakePlane({1.0f, 1.0f}));
  auto box = engine::Mesh::Create("box", engine::MakeBox({1.0f, 1.0f, 1.0f}));
  // The floor covers the left of the picture only; the far block is made first.
  Flat("floor", plane, engine::Color::White(), {-3.0f, 0.0f, 0.0f}, {6.0f, 1.0f, 12.0f});
  Flat("far", box, {0.0f, 0.0f, 1.0f, 1.0f}, {-1.0f, 1.0f, 2.0f}, {3.0f, 1.0f, 3.0f});
  Flat("near", box, {1.0f, 0.0f, 0.0f, 1.0f}, {-1.0f, 2.0f, 2.0f}, {0.6f, 1.0f, 0.6f});
  Flat("caster", plane, engine::Color::White(), {-3.0f, 0.5f, -3.5f}, {2.0f, 1.0f, 2.0f})
      ->GetComponent<engine::MeshRenderer>()->castsShadow = true;
  auto* trail = engine::GameObject::Create("trail")->AddComponent<engine::SkidMarks>();
  trail->SetColor(engine::Color::Black());
  trail->AddSkidMark({-5.0f, 0.0f, 0.6f}, {0, 1, 0}, trail->AddSkidMark({-5.0f, 0.0f, -0.6f}, {0, 1, 0}, -1));
  engine::Image picture;
  if (Drawn(engine, renderer, picture, probe, "sky, shadows and depth")) {
    auto at = [&](glm::vec3 world, const char* what, glm::vec3 expected) {
      probe.ExpectSeen(picture, *camera, world, what, expected);
    };
    at({3.0f, 0.0f, 0.0f}, "the sky shows beyond the floor", {0, 0, 255});
    at({-4.5f, 0.0f, 3.0f}, "the sky stays off the floor", {255, 255, 255});
    at({-1.0f, 2.5f, 2.0f}, "the nearer block hides the farther", {255, 0, 0});
    at({-2.2f, 1.5f, 2.0f}, "the farther block shows beside the nearer", {0, 0, 255});
    at({-3.0f, 0.5f, -3.5f}, "the blob shadow darkens its caster's ground", {174, 174, 174});
    at({-5.0f, 0.0f, 0.0f}, "the skid mark shows", {0, 0, 0});
  }
  engine::RenderSystem::Current().SetBackend(nullptr);
}

// Seen from straight above, under a sun 60 degrees off the vertical and half
// ambient light, so that a surface facing up is lit to three quarters: a flat
// red piece, a flat piece with a green texture, and the top of a blue ball.
void LitSurfaces(engine::GlRenderer& renderer, Probe& probe) {
  engine::Engine engine;
  engine::Screen::SetSize(320, 240);
  engine::QualitySettings::SetQualityLevel(1);
  engine::RenderSystem::Current().SetBackend(&renderer);
  engine::RenderSettings::SetFog(engine::Color::White(), 500.0f, 600.0f);
  engine::RenderSettings::SetAmbientLight({0.5f, 0.5f, 0.5f, 1.0f});
  engine::RenderSettings::SetSunDirection({0.0f, -0.5f, -0.8660254f});
  engine::GameObject* eye = engine::GameObject::Create("Camera");
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->backgroundColor = engine::Color::Black();
  eye->transform()->SetPosition({0.0f, 10.0f, 0.0f});
  eye->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto lit = [](const char* name, std::shared_ptr<engine::Mesh> mesh, engine::Color color, glm::vec3 at,
                std::shared_ptr<engine::Texture> texture = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(engine::Material::Create(name, engine::ShaderKind::Lit, color, std::move(texture)));
  };
  auto plane = engine::Mesh::Create("plane", engine::MakePlane({2.5f, 2.5f}));
  lit("plain", plane, {1.0f, 0.0f, 0.0f, 1.0f}, {-4.0f, 0.0f, 0.0f});
  lit("textured", plane, engine::Color::White(), {0.0f, 0.0f, 0.0f},
      engine::Texture::Create("green", engine::Image(4, 4, {0, 255, 0, 255})));
  lit("ball", engine::Mesh::Create("ball", engine::MakeSphere(1.0f, 24, 16)), {0.0f, 0.0f, 1.0f, 1.0f}, {4.0f, 0.0f, 0.0f});
  engine::Image picture;
  if (Drawn(engine, renderer, picture, probe, "lit surfaces")) {
    probe.ExpectSeen(picture, *camera, {-4.0f, 0.0f, 0.0f}, "a flat piece without a texture is lit", {191, 0, 0});
    probe.ExpectSeen(picture, *camera, {0.0f, 0.0f, 0.0f}, "a flat piece with a texture is lit", {0, 191, 0});
    probe.ExpectSeen(picture, *camera, {4.0f, 1.0f, 0.0f}, "a round piece is lit", {0, 0, 191});
  }
  engine::RenderSystem::Current().SetBackend(nullptr);
}

// A phone-shaped canvas on a wide screen: white world, a widget slid off to
// the left, and a half-black overlay over the whole canvas.
void CanvasOnAWideScreen(engine::GlRenderer& renderer, Probe& probe) {
  engine::Engine engine;
  engine::Screen::SetSize(480, 240);  // a canvas of 135 x 240 px between bars of 172 px
  engine::RenderSystem::Current().SetBackend(&renderer);
  engine::GameObject* eye = engine::GameObject::Create("Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>()->backgroundColor = engine::Color::White();
  engine::Canvas* canvas = engine::CreateCanvas();
  auto* root = canvas->GetComponent<engine::RectTransform>();
  engine::RectTransform* slid = engine::CreateUiObject("slid off", root);
  slid->SetAnchors({0, 0}, {0, 0});
  slid->SetPivot({0, 0});
  slid->SetAnchoredPosition({-500, 200});
  slid->SetSizeDelta({400, 1500});
  slid->gameObject()->AddComponent<engine::UiImage>()->SetColor({0, 0, 1, 1});
  engine::Image picture;
  if (Drawn(engine, renderer, picture, probe, "wide canvas")) {
    probe.Expect(picture, "a widget off the canvas leaves the bar clear", 150, 120, {255, 255, 255});
  }
  engine::RectTransform* dim = engine::CreateUiObject("dim", root);
  dim->SetAnchors({0, 0}, {1, 1});
  dim->SetSizeDelta({0, 0});
  dim->gameObject()->AddComponent<engine::UiImage>()->SetColor({0, 0, 0, 0.5f});
  if (Drawn(engine, renderer, picture, probe, "dimmed wide canvas")) {
    probe.Expect(picture, "the overlay dims the canvas", 240, 120, {128, 128, 128});
    probe.Expect(picture, "the overlay dims the left bar", 10, 120, {128, 128, 128});
    probe.Expect(picture, "the overlay dims the right bar", 470, 120, {128, 128, 128});
  }
  engine::RenderSystem::Current().SetBackend(nullptr);
}

}  // namespace

int main() {
  if (!engine::Window::DisplayAvailable()) {
    std::puts("no display: skipped");
    return kSkipped;
  }
  std::string error;
  engine::WindowOptions options;
  options.width = 480;
  options.height = 240;
  options.resizable = false;
  auto window = engine::Window::Open(options, &error);
  std::unique_ptr<engine::GlRenderer> renderer;
  if (window) renderer = engine::GlRenderer::Create(window->esContext(), &error);
  if (!renderer) {
    std::printf("no window (%s): skipped\n", error.c_str());
    return kSkipped;
  }
  Probe probe;
  MirroredSurfaces(*renderer, probe);
  SkyShadowsAndDepth(*renderer, probe);
  LitSurfaces(*renderer, probe);
  CanvasOnAWideScreen(*renderer, probe);
  renderer.reset();
  window.reset();
  return probe.failures == 0 ? 0 : 1;
}
