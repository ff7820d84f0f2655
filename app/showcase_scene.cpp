/*
 * Builds two scenes in code from shared assets: a dressed stretch of road and a regular field of
 * cubes and coins for measuring. Both first set the look and the camera, then lay the ground, then
 * create objects through one helper that gives each a mesh, a material and a position. The objects
 * share the assets' meshes and materials, and the returned HUD holds a reference to the assets, so
 * the assets must outlive it. The caller gets only the HUD; the objects stay in the active scene.
 */
#include "app/showcase_scene.h"

#include <glm/gtc/quaternion.hpp>

#include "app/showcase_assets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/skid_marks.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace halvick::app {
namespace {

using engine::GameObject;
using engine::MeshRenderer;

// Turns its object about the up axis, as coins and pickups do on the road.
class Spin final : public engine::Component {
 public:
  // At 90 a full turn takes four seconds; the magnet is set to 60 and takes six.
  float degreesPerSecond = 90.0f;
  // Scaling by the frame time keeps the speed independent of the frame rate: at 60 frames a
  // second, 90 degrees a second is 1.5 degrees a frame.
  void Update() override { transform()->Rotate({0.0f, degreesPerSecond * engine::Time::DeltaTime(), 0.0f}); }
};

// The position is local: without a parent it is the place in the world, with one it is an offset
// from the parent, which PlaceCharacter relies on. The renderer is returned so that callers can
// set its shadow or reach the object to add components.
MeshRenderer* Place(const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<engine::Material>& material,
                    glm::vec3 position, engine::Transform* parent = nullptr, const char* name = "Piece") {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->SetSharedMaterial(material);
  return r;
}

// The render settings and the foam colour are global, so the scene built last decides them. `eye`
// and `target` must differ, since the camera's rotation comes from the direction between them.
void SetUpLookAndCamera(const ShowcaseAssets& a, glm::vec3 eye, glm::vec3 target) {
  engine::RenderSettings::SetSkybox(a.sky);
  engine::RenderSettings::SetAmbientLight({0.62f, 0.64f, 0.72f, 1.0f});
  engine::RenderSettings::SetSunDirection({-0.4f, -1.0f, 0.55f});
  const art::SkyColors& sky = art::SkyColorSets()[0];
  // Fog in the sky's lower colour lets distant objects fade into the horizon.
  engine::RenderSettings::SetFog(engine::Color::FromVec4(sky.bottom), 40.0f, 160.0f);
  engine::Shader::SetGlobalColor(engine::Shader::PropertyToID("_FoamColor"), {1.0f, 1.0f, 1.0f, 0.9f});

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition(eye);
  cam->transform()->SetRotation(engine::LookRotation(target - eye));
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->renderPostProcessing = true;
}

void PlaceGround(const ShowcaseAssets& a, float length) {
  for (const auto& tile : a.terrainTiles) Place(tile, a.terrainMaterial, {0.0f, -0.02f, 60.0f}, nullptr, "Terrain");
  // Starts behind the origin and places each piece by its centre, hence the + 4: the first covers
  // z -8 to 0. A length of 120 gives 16 pieces ending at 120; a length that is no multiple of 8 is
  // overshot by the last piece.
  for (float z = -8.0f; z < length; z += 8.0f) Place(a.road, a.roadMaterial, {0.0f, 0.0f, z + 4.0f}, nullptr, "Road");
}

// Builds the figure as a tree of objects under one root, so that moving the root moves all of it.
// The model's parts must list a parent before its children: `made` is filled in order, and a
// parent that comes later would still be null here.
void PlaceCharacter(const CharacterParts& c, glm::vec3 feet, const std::shared_ptr<engine::Material>& material) {
  GameObject* root = GameObject::Create("Character");
  root->transform()->SetPosition(feet);
  std::array<engine::Transform*, art::kCharacterPartCount> made{};
  for (size_t p = 0; p < made.size(); ++p) {
    const art::CharacterPartMesh& part = c.model->parts[p];
    // A negative parent index marks a part that hangs directly on the root.
    engine::Transform* parent = part.parent < 0 ? root->transform() : made[static_cast<size_t>(part.parent)];
    MeshRenderer* r = Place(c.meshes[p], material, part.restOffset, parent, "Part");
    made[p] = r->transform();
  }
}

}  // namespace

// `level` must be at least 1, since 0 would make the first skin index negative, and the character
// list must not be empty, since its size is used as a divisor.
std::unique_ptr<ShowcaseHud> BuildArtShowcase(const ShowcaseAssets& a, int level) {
  SetUpLookAndCamera(a, {0.0f, 8.5f, -8.0f}, {0.0f, 2.0f, 10.0f});
  PlaceGround(a, 120.0f);

  // Water beside the road, its edges foaming.
  Place(a.water, a.waterMaterial, {-9.0f, 0.05f, 14.0f}, nullptr, "Water");

  // The column: five cubes in different skins, the rider on top.
  const int first = (level - 1) % art::kCubeSkinCount;
  // Skins advance by two and wrap at the count, so level 1 shows skins 0, 2, 4, 6 and 8. Cubes are
  // one unit high: centres from 0.5 to 4.5 stack without gaps and end at 5, where the rider's feet
  // are put.
  for (int i = 0; i < 5; ++i) {
    auto* cube = Place(a.cube, a.cubeSkins[static_cast<size_t>((first + i * 2) % art::kCubeSkinCount)],
                       {0.0f, 0.5f + static_cast<float>(i), 2.0f}, nullptr, "Cube");
    // Only the lowest cube casts a shadow, so the column throws one and not five.
    cube->castsShadow = i == 0;
  }
  PlaceCharacter(a.characters[static_cast<size_t>(level % static_cast<int>(a.characters.size()))], {0.0f, 5.0f, 2.0f},
                 a.vertexColored);

  // Loose cubes and a pile ahead.
  for (int i = 0; i < 3; ++i) {
    Place(a.cube, a.cubeSkins[static_cast<size_t>(i + 5)], {1.2f, 0.5f + static_cast<float>(i), 16.0f}, nullptr, "Cube")
        ->castsShadow = i == 0;
  }
  // A fixed index, so the art library has to supply at least ten skins.
  Place(a.cube, a.cubeSkins[9], {-1.2f, 0.5f, 11.0f}, nullptr, "Cube")->castsShadow = true;

  // Coins in a line, a magnet and a speed-up pad.
  for (int i = 0; i < 6; ++i) {
    auto* coin = Place(a.coin, a.vertexColored, {-0.8f, 0.6f, 6.0f + 1.6f * static_cast<float>(i)}, nullptr, "Coin");
    coin->castsShadow = true;
    // Each coin starts 30 degrees further round than the one before; as they all turn at the same
    // speed, the offset lasts and the line seems to ripple.
    coin->transform()->SetLocalEulerAngles({0.0f, 30.0f * static_cast<float>(i), 0.0f});
    coin->gameObject()->AddComponent<Spin>();
  }
  auto* magnet = Place(a.magnet, a.vertexColored, {1.0f, 0.8f, 9.0f}, nullptr, "Magnet");
  magnet->castsShadow = true;
  magnet->gameObject()->AddComponent<Spin>()->degreesPerSecond = 60.0f;
  Place(a.speedUp, a.vertexColored, {0.6f, 0.01f, 21.0f}, nullptr, "SpeedUp");
  for (int i = 0; i < 3; ++i) {
    Place(a.flame, a.vertexColored, {-1.2f + 1.2f * static_cast<float>(i), 0.0f, 26.0f}, nullptr, "Flame");
  }

  // Trees, rocks and clouds.
  for (int i = 0; i < 14; ++i) {
    float side = i % 2 == 0 ? 1.0f : -1.0f;
    // The remainder scatters the distances without random numbers: i = 0 to 4 adds 0, 2, 4, 1 and
    // 3, so every run gives the same scene.
    float x = side * (5.5f + static_cast<float>((i * 7) % 5));
    // The water spans x -14 to -4. Tree 5 would stand at -5.5 and moves to -14.5, just past the
    // far edge.
    if (side < 0.0f && i < 8) x -= 9.0f;  // behind the water
    Place(a.trees[static_cast<size_t>(i % art::kTreeVariantCount)], a.vertexColored,
          {x, 0.0f, 4.0f + 5.0f * static_cast<float>(i)}, nullptr, "Tree");
  }
  for (int i = 0; i < 6; ++i) {
    float side = i % 2 == 0 ? -1.0f : 1.0f;
    // The smallest distance, 3.2, lies outside the road's edge at 2.
    Place(a.rocks[static_cast<size_t>(i % art::kRockVariantCount)], a.vertexColored,
          {side * (3.2f + static_cast<float>(i % 3)), 0.0f, 7.0f + 6.0f * static_cast<float>(i)}, nullptr, "Rock");
  }
  for (int i = 0; i < 4; ++i) {
    Place(a.clouds[static_cast<size_t>(i % art::kCloudVariantCount)], a.vertexColored,
          {-14.0f + 9.0f * static_cast<float>(i), 20.0f + 3.0f * static_cast<float>(i % 2), 45.0f + 10.0f * static_cast<float>(i)},
          nullptr, "Cloud");
  }

  // Skid marks behind the column and sparks at its base.
  auto* trail = GameObject::Create("SkidMarks")->AddComponent<engine::SkidMarks>();
  trail->SetColor({0.15f, 0.12f, 0.2f, 0.45f});
  int32_t last = -1;
  // Each mark is handed the index returned for the one before, and -1 begins a new trail. The
  // eight marks run from z 1.4 back to -4.9.
  for (int i = 0; i < 8; ++i) last = trail->AddSkidMark({0.0f, 0.0f, 1.4f - 0.9f * static_cast<float>(i)}, {0, 1, 0}, last);
  GameObject* sparks = GameObject::Create("Sparks");
  sparks->transform()->SetPosition({0.0f, 0.2f, 2.6f});
  auto* particles = sparks->AddComponent<engine::ParticleSystem>();
  particles->looping = true;
  particles->startColor = {1.0f, 0.85f, 0.3f, 1.0f};
  particles->emissionRate = 30.0f;
  particles->Play();

  // A coin chime at start, where there is a sound device.
  auto* voice = GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
  voice->PlayOneShot(a.coinSound);

  auto hud = std::make_unique<ShowcaseHud>(a);
  hud->level = level;
  return hud;
}

// Places everything by arithmetic alone, so that repeated measurements see the same scene. The HUD
// keeps its default values.
std::unique_ptr<ShowcaseHud> BuildBenchScene(const ShowcaseAssets& a, BenchSceneSize size) {
  SetUpLookAndCamera(a, {0.0f, 7.5f, -7.5f}, {0.0f, 2.0f, 8.0f});
  PlaceGround(a, 240.0f);
  // Cubes as a level lays them out: piles and walls along the road, some of
  // them behind the camera.
  for (int i = 0; i < size.cubes; ++i) {
    // Twenty cubes fill a row, five across and four high. Cube 47 gets column 2, height 1 and row
    // 2, so it stands at x 0, y 1.5, z -15.2. The default 2,000 make 100 rows, the last at z
    // 217.6, still on the road of 240.
    int column = i % 5;
    int height = (i / 5) % 4;
    int row = i / 20;
    auto* cube = Place(a.cube, a.cubeSkins[static_cast<size_t>(i % art::kCubeSkinCount)],
                       {-2.0f + static_cast<float>(column), 0.5f + static_cast<float>(height), -20.0f + 2.4f * static_cast<float>(row)},
                       nullptr, "Cube");
    cube->castsShadow = true;
  }
  for (int i = 0; i < size.coins; ++i) {
    // Four abreast, every half unit: 500 coins reach from z -10 to 52. At 4.8 their centres are
    // above the piles, which end at 4.
    auto* coin = Place(a.coin, a.vertexColored,
                       {-1.5f + static_cast<float>(i % 4), 4.8f, -10.0f + 0.5f * static_cast<float>(i / 4)}, nullptr, "Coin");
    coin->castsShadow = true;
    coin->gameObject()->AddComponent<Spin>();
  }
  return std::make_unique<ShowcaseHud>(a);
}

}  // namespace halvick::app
