/*
 * Exercises the scene-side state that rendering draws from: components are created on game
 * objects, changed, and then read back through static lookups such as the registry, the main
 * camera and the gathered frame look. Much of that state is shared by the whole program, so the
 * exact counts below hold only if a test starts without renderers or labels left by another.
 * Switching an object or component off must take it out of these lookups again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/skid_marks.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using testing_support::EngineTest;

using RenderModel = EngineTest;

TEST_F(RenderModel, ReadingAMaterialGivesTheObjectItsOwnCopy) {
  auto shared = engine::Material::Create("Road", engine::ShaderKind::Lit, engine::Color::White());
  auto* a = GameObject::Create("a")->AddComponent<engine::MeshRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<engine::MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  // The first read through material() is what splits a from b; changing the colour through that
  // pointer must leave the shared material as it was.
  engine::Material* own = a->material();
  own->color = engine::Color::Black();
  EXPECT_EQ(shared->color, engine::Color::White());
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_EQ(a->material(), own);  // the copy is made once
  // After the split, a no longer reports the original as its shared material either, while b still
  // does.
  EXPECT_NE(a->sharedMaterial(), shared);
  EXPECT_EQ(engine::RenderRegistry::Shared().meshRenderers().size(), 2u);
  a->gameObject()->SetActive(false);
  EXPECT_EQ(engine::RenderRegistry::Shared().meshRenderers().size(), 1u);
}

TEST_F(RenderModel, WorldToScreenMapsAKnownPoint) {
  // The expected pixels all follow from this size: its middle is (270, 480), and y grows upwards,
  // so the top edge is 960.
  engine::Screen::SetSize(540, 960);
  GameObject* go = GameObject::Create("cam");
  go->SetTag("MainCamera");
  auto* cam = go->AddComponent<engine::Camera>();
  ASSERT_EQ(engine::Camera::main(), cam);
  go->transform()->SetPosition({0, 0, -10});
  // The point straight ahead lands in the middle of the screen.
  glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
  // z is the distance in front of the camera in world units, here from z = -10 to 0, not a
  // normalised depth.
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  // A point at the top edge of the vertical field of view maps to the top row;
  // +X is to the right of the picture.
  float top = 10.0f * std::tan(glm::radians(cam->fieldOfView * 0.5f));
  EXPECT_NEAR(cam->WorldToScreenPoint({0, top, 0}).y, 960.0f, 1e-2f);
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 270.0f);
  // Turned to face +X, the camera sees +Z to its left.
  go->transform()->SetPosition({-10, 0, 0});
  go->transform()->SetEulerAngles({0, 90, 0});
  // A yaw of 90 degrees carries forward from +Z to +X, so a point at z = 1 falls in the left half,
  // below x = 270.
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, 1}).x, 270.0f);
}

TEST_F(RenderModel, TheMainCameraIsTheDeepestAndTheLastLightLights) {
  auto camera = [](const char* name, float depth) {
    GameObject* go = GameObject::Create(name);
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<engine::Camera>();
    cam->depth = depth;
    return cam;
  };
  engine::Camera* play = camera("play", 0.0f);
  engine::Camera* stage = camera("stage", 10.0f);
  // Ties with play at depth 0. Once stage is switched off, play must win, so the camera made
  // earlier keeps its place among equals.
  camera("same depth, later", 0.0f);
  EXPECT_EQ(engine::Camera::main(), stage);
  stage->gameObject()->SetActive(false);
  EXPECT_EQ(engine::Camera::main(), play);

  // Taken before a light exists, this look falls back on the render settings; it is the baseline
  // for the checks after the lamp goes on and off.
  const engine::FrameLook before = engine::GatherFrameLook(play);
  EXPECT_EQ(before.sunDirection, engine::RenderSettings::sunDirection());
  GameObject* lamp = GameObject::Create("lamp");
  lamp->transform()->SetEulerAngles({60, 30, 0});
  auto* light = lamp->AddComponent<engine::DirectionalLight>();
  light->ambient = {0.2f, 0.3f, 0.4f, 1.0f};
  const engine::FrameLook lit = engine::GatherFrameLook(play);
  EXPECT_EQ(lit.sunDirection, lamp->transform()->forward());
  EXPECT_NE(lit.sunDirection, before.sunDirection);
  EXPECT_FLOAT_EQ(lit.ambient.y, 0.3f);
  lamp->SetActive(false);
  EXPECT_EQ(engine::GatherFrameLook(play).sunDirection, before.sunDirection);
}

TEST_F(RenderModel, GlobalColoursAndQualityLevels) {
  int foam = engine::Shader::PropertyToID("_FoamColor");
  EXPECT_EQ(foam, engine::Shader::PropertyToID("_FoamColor"));
  engine::Shader::SetGlobalColor(foam, engine::Color::Gray());
  EXPECT_EQ(engine::Shader::GetGlobalColor(foam), engine::Color::Gray());
  // A level beyond the top one is accepted but held to the range: 7 reads back as 2.
  engine::QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
}

TEST_F(RenderModel, SkidMarksJoinBreakAndWrapAroundTheRing) {
  auto* trail = GameObject::Create("trail")->AddComponent<engine::SkidMarks>();
  const glm::vec3 up{0, 1, 0};
  // -1 as the last argument means there is no earlier mark to join. The result is an index into
  // marks(), to be handed back with the next point.
  int32_t first = trail->AddSkidMark({0, 0, 0}, up, -1);
  EXPECT_EQ(trail->marks()[static_cast<size_t>(first)].joinedTo, -1);
  // The mark lies 0.02 above the point given.
  EXPECT_NEAR(trail->marks()[static_cast<size_t>(first)].position.y, 0.02f, 1e-6f);
  // Too close to the mark to join: nothing is laid.
  EXPECT_EQ(trail->AddSkidMark({0, 0, 0.4f}, up, first), first);
  EXPECT_EQ(trail->markCount(), 1);
  int32_t second = trail->AddSkidMark({0, 0, 1.0f}, up, first);
  EXPECT_EQ(trail->marks()[static_cast<size_t>(second)].joinedTo, first);
  // A jump of more than sqrt(2.5) starts a new strip.
  int32_t jumped = trail->AddSkidMark({0, 4, 1.0f}, up, second);
  EXPECT_EQ(trail->marks()[static_cast<size_t>(jumped)].joinedTo, -1);
  // Forty-one marks in a row: the 41st overwrites the first slot.
  auto* ring = GameObject::Create("ring")->AddComponent<engine::SkidMarks>();
  int32_t last = -1;
  int32_t firstIndex = -1;
  // Points 1 apart are far enough to be laid and near enough to join. The ring has 40 slots, so i
  // = 40 lands in the slot of i = 0: the index repeats, the count stays at 40 and the slot now
  // holds z = 40.
  for (int i = 0; i < 41; ++i) {
    last = ring->AddSkidMark({0, 0, static_cast<float>(i)}, up, last);
    if (i == 0) firstIndex = last;
  }
  EXPECT_EQ(last, firstIndex);
  EXPECT_EQ(ring->markCount(), 40);
  EXPECT_NEAR(ring->marks()[static_cast<size_t>(last)].position.z, 40.0f, 1e-6f);
}

}  // namespace

#include "engine/ui/immediate_gui.h"

namespace {

// Issues its label from the callback alone, so the label count after a Step tells whether OnGUI
// ran in that frame.
class DebugText : public engine::Component {
 public:
  void OnGUI() override { engine::ImmediateGui::Label({0, 0, 200, 40}, "fps 60"); }
};

// Labels do not carry over: each Step starts from none, and a disabled component is not asked
// again, so its label is gone after the next one.
TEST_F(RenderModel, ImmediateGuiLabelsLastOneFrame) {
  auto* text = engine::GameObject::Create("debug")->AddComponent<DebugText>();
  Step();
  ASSERT_EQ(engine::ImmediateGui::LabelCount(), 1u);
  EXPECT_EQ(engine::ImmediateGui::GetLabel(0).text, "fps 60");
  text->SetEnabled(false);
  Step();
  EXPECT_EQ(engine::ImmediateGui::LabelCount(), 0u);
}

}  // namespace
