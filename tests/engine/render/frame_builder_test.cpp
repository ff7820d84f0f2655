#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "engine/image/texture.h"
#include "engine/render/camera.h"
#include "engine/render/frame/frame_builder.h"
#include "engine/render/frame/sky_horizon.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_tiles.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/skid_marks.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::ShaderKind;

class FrameBuilderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::QualitySettings::SetQualityLevel(1);
    GameObject* cam = GameObject::Create("cam");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<engine::Camera>();  // at the origin, looking along +Z
    cube = engine::Mesh::Create("cube", engine::MakeBox({1, 1, 1}));
    coin = engine::Mesh::Create("coin", engine::MakeCylinder(0.4f, 0.1f, 12));
  }

  MeshRenderer* Add(const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<Material>& material, glm::vec3 at) {
    GameObject* go = GameObject::Create("piece");
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(material);
    return r;
  }

  void Build(int quality = 1) {
    const auto& registry = engine::RenderRegistry::Shared();
    builder.Build({registry.meshRenderers(), registry.particleSystems(), registry.skidMarks()},
                  engine::MakeFrameView(*camera, 540, 960), quality);
  }

  engine::Camera* camera = nullptr;
  std::shared_ptr<engine::Mesh> cube, coin;
  engine::FrameBuilder builder;
};

// The sky's gradient starts where the horizon crosses the picture: the
// middle for a level camera, higher as it looks down (60 degrees of view: at
// d degrees down the horizon is tan d / tan 30 of the half height up), out of
// the picture past half the view, wherever the camera stands and turns.
TEST_F(FrameBuilderTest, TheHorizonCrossesThePictureWhereTheCameraSeesIt) {
  const struct {
    glm::vec3 position;
    float downDegrees;
  } cases[] = {{{0, 0, 0}, 0.0f}, {{0, 12, -5}, 20.0f}, {{3, 1, 7}, -20.0f}, {{0, 5, 0}, 45.0f}};
  for (const auto& c : cases) {
    const float a = glm::radians(c.downDegrees);
    camera->transform()->SetPositionAndRotation(c.position,
                                                engine::LookRotation({std::sin(0.3f) * std::cos(a), -std::sin(a),
                                                                      std::cos(0.3f) * std::cos(a)}));
    const float expected = 0.5f + 0.5f * std::tan(a) / std::tan(glm::radians(30.0f));
    EXPECT_NEAR(engine::HorizonHeight(engine::MakeFrameView(*camera, 540, 960)), expected, 1e-3f) << c.downDegrees;
  }
  camera->transform()->SetRotation(engine::LookRotation({0, -1, 0}, {0, 0, 1}));
  EXPECT_GT(engine::HorizonHeight(engine::MakeFrameView(*camera, 540, 960)), 1.0f);
}

TEST_F(FrameBuilderTest, SharedMeshesAndTexturesBatchWhateverTheMaterialObject) {
  auto skinA = engine::Texture::Create("a", engine::Image(2, 2));
  auto skinB = engine::Texture::Create("b", engine::Image(2, 2));
  auto red = Material::Create("red", ShaderKind::Lit, {1, 0, 0, 1}, skinA);
  auto gold = Material::Create("gold", ShaderKind::Lit, {1, 0.8f, 0, 1});
  for (int i = 0; i < 30; ++i) Add(cube, red, {0.0f, 0.0f, 10.0f + i});
  // An object's own copy of the material, tinted: still the same batch, its colour per instance.
  MeshRenderer* tinted = Add(cube, red, {1.0f, 0.0f, 12.0f});
  tinted->material()->color = {0, 0, 1, 1};
  for (int i = 0; i < 20; ++i) Add(cube, Material::Create("b", ShaderKind::Lit, Color::White(), skinB), {-1.0f, 0.0f, 10.0f + i});
  for (int i = 0; i < 50; ++i) Add(coin, gold, {0.0f, 1.0f, 5.0f + i});
  Build();

  ASSERT_EQ(builder.batches().size(), 3u);
  int total = 0;
  bool sawTint = false;
  for (const engine::MeshBatch& b : builder.batches()) {
    total += static_cast<int>(b.instanceCount);
    if (b.mesh == cube.get() && b.material->mainTexture == skinA) {
      EXPECT_EQ(b.instanceCount, 31u);
      for (uint32_t k = 0; k < b.instanceCount; ++k) {
        sawTint |= builder.instances()[b.firstInstance + k].color == glm::vec4(0, 0, 1, 1);
      }
    }
  }
  EXPECT_TRUE(sawTint);
  EXPECT_EQ(total, 101);
  EXPECT_EQ(builder.stats().instances, 101);
}

TEST_F(FrameBuilderTest, MirroredInstancesBatchApartAndSayTheyAreMirrored) {
  auto road = Material::Create("road", ShaderKind::Lit, Color::White());
  Add(cube, road, {-2.0f, 0.0f, 20.0f});
  // Mirrored by one negative axis, by a parent's, or by three (a mirror too); two cancel out.
  Add(cube, road, {-1.0f, 0.0f, 20.0f})->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
  GameObject* parent = GameObject::Create("mirror");
  parent->transform()->SetLocalScale({1.0f, 1.0f, -1.0f});
  Add(cube, road, {0.0f, 0.0f, -20.0f})->transform()->SetParent(parent->transform(), false);
  Add(cube, road, {1.0f, 0.0f, 20.0f})->transform()->SetLocalScale({-1.0f, -1.0f, -1.0f});
  Add(cube, road, {2.0f, 0.0f, 20.0f})->transform()->SetLocalScale({-1.0f, -1.0f, 1.0f});
  Build();

  ASSERT_EQ(builder.batches().size(), 2u);
  for (const engine::MeshBatch& b : builder.batches()) {
    for (uint32_t k = 0; k < b.instanceCount; ++k) {
      const glm::mat4& model = builder.instances()[b.firstInstance + k].model;
      EXPECT_EQ(b.mirrored, glm::determinant(glm::mat3(model)) < 0.0f);
    }
    EXPECT_EQ(b.instanceCount, b.mirrored ? 3u : 2u);
  }
}

TEST_F(FrameBuilderTest, ObjectsOutsideTheViewAreCulled) {
  auto m = Material::Create("m", ShaderKind::Lit, Color::White());
  Add(cube, m, {0, 0, 10});      // ahead
  Add(cube, m, {0, 0, -10});     // behind the camera
  Add(cube, m, {200, 0, 10});    // far to the side
  Add(cube, m, {0, 0, 1000});    // past the far plane
  Add(cube, m, {3.5f, 0, 10});   // partly inside the right edge of a portrait view
  Build();
  EXPECT_EQ(builder.stats().renderers, 5);
  EXPECT_EQ(builder.stats().culled, 3);
  EXPECT_EQ(builder.stats().instances, 2);
}

// A ground in tiles around the camera: the tiles behind it and far beside it
// are left out, those ahead all drawn.
TEST_F(FrameBuilderTest, GroundTilesOutOfViewAreCulled) {
  auto m = Material::Create("ground", ShaderKind::Lit, Color::White());
  const engine::MeshData ground = engine::Flattened(engine::MakePlane({200.0f, 200.0f}, 50, 50));
  std::vector<std::shared_ptr<engine::Mesh>> tiles;
  for (engine::MeshData& tile : engine::SplitIntoTiles(ground, 40.0f)) {
    tiles.push_back(engine::Mesh::Create("tile", std::move(tile)));
    Add(tiles.back(), m, {0.0f, -1.5f, 0.0f});
  }
  ASSERT_EQ(tiles.size(), 25u);
  Build();
  EXPECT_GE(builder.stats().culled, 10) << "the half behind the camera at least";
  int64_t ahead = 0;
  for (const auto& tile : tiles) {
    if (tile->boundsMin.z >= 20.0f && tile->boundsMin.x <= 0.0f && tile->boundsMax.x >= 0.0f) ahead += 1;
  }
  int64_t drawnAhead = 0;
  for (const engine::MeshBatch& b : builder.batches()) {
    EXPECT_GT(b.mesh->boundsMax.z, 0.0f) << "a tile wholly behind the camera is drawn";
    if (b.mesh->boundsMin.z >= 20.0f && b.mesh->boundsMin.x <= 0.0f && b.mesh->boundsMax.x >= 0.0f) ++drawnAhead;
  }
  EXPECT_EQ(drawnAhead, ahead);
  EXPECT_LT(builder.stats().triangles, static_cast<int64_t>(ground.TriangleCount()) / 2);
}

TEST_F(FrameBuilderTest, TransparentBatchesComeLastFarthestFirst) {
  auto glassNear = Material::Create("near", ShaderKind::Transparent, {1, 1, 1, 0.5f});
  auto glassFar = Material::Create("far", ShaderKind::Transparent, {1, 1, 1, 0.5f}, engine::Texture::Create("t", engine::Image(1, 1)));
  auto solid = Material::Create("solid", ShaderKind::Lit, Color::White());
  Add(cube, glassNear, {0, 0, 5});
  Add(cube, glassFar, {0, 0, 50});
  Add(cube, solid, {0, 0, 20});
  Build();
  ASSERT_EQ(builder.batches().size(), 3u);
  EXPECT_EQ(builder.opaqueBatchCount(), 1u);
  EXPECT_EQ(builder.batches()[0].shader, ShaderKind::Lit);
  EXPECT_EQ(builder.batches()[1].material, glassFar.get());
  EXPECT_EQ(builder.batches()[2].material, glassNear.get());
}

TEST_F(FrameBuilderTest, OpaqueBatchesAndTheirInstancesGoNearToFar) {
  auto red = Material::Create("red", ShaderKind::Lit, {1, 0, 0, 1});
  auto unlit = Material::Create("unlit", ShaderKind::Unlit, Color::White());
  // Made far first, so that neither the order of making nor the kind of shader decides.
  Add(cube, red, {0, 0, 40});
  Add(cube, red, {0, 0, 10});
  Add(cube, red, {0, 0, 25});
  Add(coin, unlit, {0, 0, 30});
  Add(coin, red, {0, 0, 5});
  Build();
  ASSERT_EQ(builder.batches().size(), 3u);
  EXPECT_EQ(builder.batches()[0].mesh, coin.get());  // nearest at 5
  EXPECT_EQ(builder.batches()[1].mesh, cube.get());  // nearest at 10
  EXPECT_EQ(builder.batches()[2].shader, ShaderKind::Unlit);  // nearest at 30
  const engine::MeshBatch& cubes = builder.batches()[1];
  ASSERT_EQ(cubes.instanceCount, 3u);
  for (uint32_t k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(builder.instances()[cubes.firstInstance + k].model[3].z, 10.0f + 15.0f * static_cast<float>(k));
  }
}

TEST_F(FrameBuilderTest, FarInstancesDrawTheStandInFromTheDistanceWhereItsDetailIsUnderAPixel) {
  cube->standIn = engine::Mesh::Create("cube far", engine::MakeBox({1, 1, 1}));
  cube->standInDetail = 0.1f;
  const float atEdge = engine::StandInDistance(*cube, engine::MakeFrameView(*camera, 540, 960));
  // 0.1 across at 540 x 960 under 60 degrees spans one pixel about 83 away.
  EXPECT_NEAR(atEdge, 0.1f * 480.0f / std::tan(glm::radians(30.0f)), 0.01f);
  EXPECT_EQ(engine::StandInDistance(*coin, engine::MakeFrameView(*camera, 540, 960)),
            std::numeric_limits<float>::infinity());
  auto m = Material::Create("m", ShaderKind::Lit, Color::White());
  struct Case {
    float z;
    float scale;
    bool far;
  };
  const Case cases[] = {
      {atEdge * 0.98f, 1.0f, false},
      {atEdge, 1.0f, true},  // at the switch distance itself: the stand-in
      {atEdge * 1.5f, 1.0f, true},
      {atEdge * 1.5f, 2.0f, false},  // twice the size: its detail still shows there
  };
  for (const Case& c : cases) Add(cube, m, {0.0f, 0.0f, c.z})->transform()->SetLocalScale(glm::vec3(c.scale));
  Build();
  ASSERT_EQ(builder.batches().size(), 2u);
  for (const engine::MeshBatch& b : builder.batches()) {
    ASSERT_NE(b.sharedMesh, nullptr);
    EXPECT_EQ(b.sharedMesh->get(), b.mesh);
    for (uint32_t k = 0; k < b.instanceCount; ++k) {
      const glm::mat4& model = builder.instances()[b.firstInstance + k].model;
      const Case* c = std::find_if(std::begin(cases), std::end(cases), [&](const Case& x) {
        return x.z == model[3].z && x.scale == model[0].x;
      });
      ASSERT_NE(c, std::end(cases));
      EXPECT_EQ(b.mesh, c->far ? cube->standIn.get() : cube.get()) << "at " << c->z << " scaled " << c->scale;
    }
  }
}

TEST_F(FrameBuilderTest, AStandInsOwnStandInTakesOverFartherOff) {
  engine::Mesh& middle = cube->SetStandIn(engine::MakeBox({1, 1, 1}), 0.1f);
  engine::Mesh& farther = middle.SetStandIn(engine::MakeBox({1, 1, 1}), 0.3f);
  // A level close behind the one before: the instance just short of it keeps the level before.
  engine::Mesh& farthest = farther.SetStandIn(engine::MakeBox({1, 1, 1}), 0.33f);
  const engine::FrameView view = engine::MakeFrameView(*camera, 540, 960);
  const float first = engine::StandInDistance(*cube, view);
  const float second = engine::StandInDistance(middle, view);
  const float third = engine::StandInDistance(farther, view);
  ASSERT_LT(first, second);
  ASSERT_LT(second, third);
  auto m = Material::Create("m", ShaderKind::Lit, Color::White());
  struct Case {
    float z;
    const engine::Mesh* shown;
  };
  const Case cases[] = {
      {first * 0.98f, cube.get()}, {first, &middle},    {second * 0.98f, &middle},   {second, &farther},
      {third * 0.99f, &farther},   {third, &farthest}, {third * 1.4f, &farthest},
  };
  for (const Case& c : cases) Add(cube, m, {0.0f, 0.0f, c.z});
  Build();
  ASSERT_EQ(builder.batches().size(), 4u);
  for (const engine::MeshBatch& b : builder.batches()) {
    EXPECT_EQ(b.sharedMesh->get(), b.mesh);
    for (uint32_t k = 0; k < b.instanceCount; ++k) {
      const float z = builder.instances()[b.firstInstance + k].model[3].z;
      const Case* c = std::find_if(std::begin(cases), std::end(cases), [&](const Case& x) { return x.z == z; });
      ASSERT_NE(c, std::end(cases));
      EXPECT_EQ(b.mesh, c->shown) << "at " << z;
    }
  }
}

TEST_F(FrameBuilderTest, BlobShadowsOnlyFromMediumQualityUnderTheirCasters) {
  auto m = Material::Create("m", ShaderKind::Lit, Color::White());
  Add(cube, m, {0, 2, 10})->castsShadow = true;
  Add(cube, m, {1, 0, 10});
  Build(0);
  EXPECT_EQ(builder.shadowQuads().count, 0u);
  Build(1);
  ASSERT_EQ(builder.shadowQuads().count, 1u);
  for (const engine::QuadVertex& v : builder.Corners(builder.shadowQuads())) {
    EXPECT_NEAR(v.position.y, 1.5f, 0.05f);  // at the bottom of the caster's bounds
    EXPECT_GT(std::abs(v.position.x), 0.5f);  // a little wider than the footprint
  }
}

TEST_F(FrameBuilderTest, ShadowsWhollyInTheFullFogAreLeftOut) {
  auto m = Material::Create("m", ShaderKind::Lit, Color::White());
  const float fullFog = 100.0f;
  // The shadow under a unit cube reaches 0.625 to either side of its centre.
  struct Case {
    float z;
    bool shown;
  };
  const Case cases[] = {{50.0f, true}, {100.0f, true}, {100.7f, false}, {150.0f, false}};
  for (const Case& c : cases) Add(cube, m, {0.0f, 0.0f, c.z})->castsShadow = true;
  const auto& registry = engine::RenderRegistry::Shared();
  builder.Build({registry.meshRenderers(), registry.particleSystems(), registry.skidMarks()},
                engine::MakeFrameView(*camera, 540, 960), 1, fullFog);
  std::vector<float> shown;
  const auto corners = builder.Corners(builder.shadowQuads());
  for (size_t q = 0; q < corners.size(); q += 4) shown.push_back((corners[q].position.z + corners[q + 2].position.z) * 0.5f);
  for (const Case& c : cases) {
    const auto near = [&](float z) { return std::abs(z - c.z) < 0.01f; };
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), near) == 1, c.shown) << "caster at " << c.z;
  }
  EXPECT_EQ(builder.stats().shadows, 2);
  EXPECT_EQ(builder.stats().instances, 4);  // the casters themselves are drawn
}

TEST_F(FrameBuilderTest, CastersRestingOnAnotherCastNoShadowOfTheirOwn) {
  auto m = Material::Create("m", ShaderKind::Lit, Color::White());
  auto block = engine::Mesh::Create("block", engine::MakeBox({3, 1, 3}));
  auto caster = [&](const std::shared_ptr<engine::Mesh>& mesh, glm::vec3 at) {
    MeshRenderer* r = Add(mesh, m, at);
    r->castsShadow = true;
    return r;
  };
  // A stack of three: only the bottom one's shadow, on the ground.
  caster(cube, {-6.0f, 0.5f, 30.0f});
  MeshRenderer* middle = caster(cube, {-6.0f, 1.5f, 30.0f});
  caster(cube, {-6.0f, 2.5f, 30.0f});
  // A cube on a wider block: its shadow falls on the block's top.
  caster(block, {-2.0f, 0.5f, 30.0f});
  caster(cube, {-2.0f, 1.5f, 30.0f});
  // A cube over the edge of the one below, one floating above another, one on a piece that casts none.
  caster(cube, {2.0f, 0.5f, 30.0f});
  caster(cube, {2.4f, 1.5f, 30.0f});
  caster(cube, {5.0f, 0.5f, 30.0f});
  caster(cube, {5.0f, 1.8f, 30.0f});
  Add(cube, m, {8.0f, 0.5f, 30.0f});
  caster(cube, {8.0f, 1.5f, 30.0f});

  auto shadows = [&] {
    Build();
    std::vector<glm::vec2> at;  // each shadow's centre across and its height
    const auto corners = builder.Corners(builder.shadowQuads());
    for (size_t q = 0; q < corners.size(); q += 4) {
      at.push_back({std::round((corners[q].position.x + corners[q + 2].position.x) * 2.5f) / 5.0f,
                    std::round(corners[q].position.y * 10.0f) / 10.0f});
    }
    std::sort(at.begin(), at.end(), [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return at;
  };
  const std::vector<glm::vec2> expected = {{-6, 0}, {-2, 0}, {-2, 1}, {2, 0}, {2.4f, 1}, {5, 0}, {5, 1.3f}, {8, 1}};
  EXPECT_EQ(shadows(), expected);

  // The stack broken in the middle: the top cube casts again in the same frame.
  middle->transform()->SetPosition({-6.0f, 1.5f, 40.0f});
  std::vector<glm::vec2> broken = shadows();
  EXPECT_NE(std::find(broken.begin(), broken.end(), glm::vec2(-6, 2)), broken.end());
  EXPECT_EQ(broken.size(), expected.size() + 2);  // the moved cube floats and casts too
}

TEST_F(FrameBuilderTest, SkidMarksAndParticlesBecomeQuads) {
  auto* trail = GameObject::Create("trail")->AddComponent<engine::SkidMarks>();
  int32_t a = trail->AddSkidMark({0, 0, 5}, {0, 1, 0}, -1);
  int32_t b = trail->AddSkidMark({0, 0, 6}, {0, 1, 0}, a);
  trail->AddSkidMark({0, 0, 7}, {0, 1, 0}, b);
  auto* sparks = GameObject::Create("sparks")->AddComponent<engine::ParticleSystem>();
  sparks->burst = 5;
  sparks->Play();
  Build();
  EXPECT_EQ(builder.stats().skidQuads, 2);  // three joined marks, two pieces of strip
  EXPECT_EQ(builder.Corners(builder.skidQuads()).size(), 8u);
  EXPECT_EQ(builder.stats().particles, static_cast<int>(sparks->particles().size()));
  EXPECT_EQ(builder.Corners(builder.particleQuads()).size(), sparks->particles().size() * 4);
  // One buffer for all three, each range where the others are not.
  EXPECT_EQ(builder.quads().size(), (builder.shadowQuads().count + builder.particleQuads().count + builder.skidQuads().count) * 4);
  EXPECT_EQ(builder.skidQuads().first, builder.particleQuads().first + builder.particleQuads().count);
}

TEST_F(FrameBuilderTest, SteadyFramesAllocateNothing) {
  auto m = Material::Create("m", ShaderKind::Lit, Color::White());
  for (int i = 0; i < 500; ++i) Add(i % 2 ? cube : coin, m, {static_cast<float>(i % 5), 0.0f, 5.0f + i * 0.3f})->castsShadow = true;
  Build();
  Build();
  testing_support::AllocationWatch watch;
  Build();
  EXPECT_EQ(watch.Count(), 0u);
}

}  // namespace
