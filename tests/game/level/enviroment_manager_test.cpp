// The environment manager: the default layout, full environments (terrain
// kept or replaced, template redrawn) and moving the decoration between them.
#include "game/level/enviroment_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/loop/engine.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/resource/component_registry.h"
#include "engine/resource/resources.h"
#include "engine/scene/game_object.h"
#include "game/level/level_components.h"
#include "tests/game/level/level_content_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/near.h"

namespace {

using Tobrenn::Halvick::EnviromentManager;
using Tobrenn::Halvick::EnviromentSetting;
using Tobrenn::Halvick::TransformInfo;

using testing_support::Near;

// Drives an EnviromentManager with small templates written to a content folder and checks what it
// leaves in the scene: terrain, cloud, sky, fog and decoration pieces. The fixture builds the
// manager; tests then call GenerateEnviroment for a full environment, UpdateDercoPosition to move
// the standing pieces, or FitTerrain to lay the ground under a road, and read the results from the
// manager's fields and the objects' transforms. Objects expected to disappear are held through
// engine::Ref, which turns null once its object is destroyed, and a Step comes before such checks.
std::shared_ptr<const EnviromentSetting> Set(std::string name, std::string terrain, std::vector<std::string> derco) {
  return std::make_shared<const EnviromentSetting>(EnviromentSetting{std::move(name), std::move(terrain), derco});
}

// `count` placements along the road; y is never used.
std::vector<TransformInfo> Placements(int count, float yaw = 0.0f) {
  std::vector<TransformInfo> out;
  for (int i = 0; i < count; ++i) {
    // Index 2 gives position (12, 99, 40), the yaw about the up axis and scale 2. The height 99 is
    // far from any template's height, so copying y into a piece would fail the position checks.
    out.push_back({{10.0f + i, 99.0f, 20.0f * i}, {0.0f, yaw, 0.0f}, {2.0f, 2.0f, 2.0f}});
  }
  return out;
}

class EnviromentManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The folder has to be in use before the cloud template is loaded further down, because
    // LoadTemplate looks up a file written here.
    content_.Use();
    // A fixed seed makes random choices repeat from run to run. The tests still accept whichever
    // sky or first template is drawn.
    engine::Random::Seed(11);
    // Pieces carry their own heights, so "keeps its template height" shows.
    content_.WriteFile("Terrain/Grass.json", R"({"name": "Grass"})");
    content_.WriteFile("Terrain/Sand.json", R"({"name": "Sand"})");
    content_.WriteFile("Derco/Tree.json", R"({"name": "Tree", "transform": {"position": [0, -0.5, 0]}})");
    content_.WriteFile("Derco/Rock.json", R"({"name": "Rock", "transform": {"position": [0, -0.25, 0]}})");
    content_.WriteFile("Cloud/Cloud.json", R"({"name": "Cloud"})");
    for (int i = 0; i < 2; ++i) {
      skies_.push_back(engine::Material::Create("Sky_" + std::to_string(i), engine::ShaderKind::Sky,
                                                engine::Color::White()));
      // The red part is 0.2 for the first sky and 0.4 for the second, so fog still coloured by the
      // other sky cannot pass.
      skies_.back()->secondaryColor = {0.2f * float(i + 1), 0.5f, 0.7f, 1.0f};
    }
    auto* object = engine::GameObject::Create("EnviromentManager");
    // The object stays inactive until the skies, the cloud and the default set are filled in, so
    // the manager never becomes active half configured.
    object->SetActive(false);
    manager_ = object->AddComponent<EnviromentManager>();
    manager_->skyboxList = skies_;
    manager_->cloudPrefabs = {engine::Resources::LoadTemplate("Cloud/Cloud")};
    manager_->defaultEnviroment = Set("Default", "Terrain/Grass", {"Derco/Tree", "Derco/Rock"});
    object->SetActive(true);
  }
  // Raw pointers in cache order. GenerateEnviroment destroys and remakes the pieces, so take the
  // list again after calling it.
  std::vector<engine::Transform*> Pieces() const {
    std::vector<engine::Transform*> out;
    for (const auto& piece : manager_->_mDercoCached) out.push_back(piece.get());
    return out;
  }
  // Repeats the heights written in Tree.json and Rock.json, and the two must be changed together.
  // Any name other than Tree gets Rock's height, so a third template needs its own branch.
  static float HeightOf(const std::string& name) { return name == "Tree" ? -0.5f : -0.25f; }

  halvick::test::LevelContentFolder content_;
  std::vector<std::shared_ptr<engine::Material>> skies_;
  EnviromentManager* manager_ = nullptr;
};

TEST_F(EnviromentManagerTest, SetUpStartsWithNothingChosen) {
  EXPECT_TRUE(manager_->_mDercoCached.empty());
  // Index -1 means that no template has been chosen yet; a full environment from a given set
  // replaces it with an index into that set's list.
  EXPECT_EQ(manager_->lastDercoIndex, -1);
  EXPECT_EQ(manager_->lastEnviroment, "");
}

TEST_F(EnviromentManagerTest, NoPlacementsLayOutFourPiecesOfOneDefaultTemplate) {
  manager_->GenerateEnviroment(nullptr, {});
  std::vector<engine::Transform*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 4u);
  // Either default template may be drawn, so the first piece tells which one it was and the other
  // three must match it.
  const std::string name = pieces[0]->gameObject()->name();
  const float y = HeightOf(name);
  // Without placements the spots are fixed: sides alternate between x -30 and 30, and z runs from
  // 60 to 240 in steps of 60. Only y depends on the template.
  const glm::vec3 spots[] = {{-30, y, 60}, {30, y, 120}, {-30, y, 180}, {30, y, 240}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(pieces[i]->gameObject()->name(), name);
    EXPECT_EQ(pieces[i]->parent(), manager_->transform());
    EXPECT_TRUE(Near(pieces[i]->position(), spots[i])) << i;
    EXPECT_TRUE(Near(pieces[i]->localScale(), glm::vec3(1.0f)));
  }
  EXPECT_EQ(manager_->lastDercoIndex, -1);  // the default layout chooses no template for later levels
  ASSERT_NE(manager_->terrainObject, nullptr);
  EXPECT_EQ(manager_->terrainObject->gameObject()->name(), "Grass");
  EXPECT_EQ(manager_->lastEnviroment, "Default");
  ASSERT_NE(manager_->cloudObject, nullptr);
  EXPECT_EQ(manager_->cloudObject->parent(), manager_->transform());
  const auto& sky = engine::RenderSettings::skybox();
  EXPECT_TRUE(sky == skies_[0] || sky == skies_[1]);
}

// The fog takes each chosen sky's horizon colour and keeps its distances.
TEST_F(EnviromentManagerTest, FogTakesTheHorizonOfEachSkyChosen) {
  const float start = engine::RenderSettings::fogStart(), end = engine::RenderSettings::fogEnd();
  bool seen[2] = {false, false};
  // A change may pick the same sky again, so the loop goes on until both have been seen, and 40
  // tries keep it from running for ever.
  for (int i = 0; i < 40 && !(seen[0] && seen[1]); ++i) {
    manager_->ChangeSky();
    const auto& sky = engine::RenderSettings::skybox();
    ASSERT_TRUE(sky == skies_[0] || sky == skies_[1]);
    // The comparison serves as the index: false is 0 for the first sky, true is 1 for the second.
    // The assertion above has already ruled out a third.
    seen[sky == skies_[1]] = true;
    EXPECT_EQ(engine::RenderSettings::fogColor(), sky->secondaryColor);
    EXPECT_EQ(engine::RenderSettings::fogStart(), start);
    EXPECT_EQ(engine::RenderSettings::fogEnd(), end);
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(EnviromentManagerTest, SameSetAgainKeepsTheTerrainAndRemakesPiecesOfAnotherTemplate) {
  auto forest = Set("Forest", "Terrain/Sand", {"Derco/Tree", "Derco/Rock"});
  manager_->GenerateEnviroment(forest, Placements(3, 90.0f));
  engine::Ref<engine::Transform> terrain = manager_->terrainObject;
  // One round could pass by luck. Over six rounds the template must differ from the previous one
  // every time, which with two templates means that Tree and Rock alternate.
  for (int round = 0; round < 6; ++round) {
    std::vector<engine::Ref<engine::Transform>> before = manager_->_mDercoCached;
    engine::Ref<engine::Transform> cloud = manager_->cloudObject;
    // The name is copied now because the piece it belongs to is destroyed by the rebuild.
    const std::string template_ = before[0]->gameObject()->name();
    manager_->GenerateEnviroment(forest, Placements(3, 90.0f));
    // Destruction takes effect with the frame, so the old cloud and pieces are checked for null
    // only after this step, while the terrain must still be the same object.
    Step();
    EXPECT_EQ(manager_->terrainObject, terrain);
    EXPECT_EQ(cloud, nullptr);
    for (const auto& old : before) EXPECT_EQ(old, nullptr);
    std::vector<engine::Transform*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    const std::string name = pieces[0]->gameObject()->name();
    EXPECT_NE(name, template_);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(pieces[i]->gameObject()->name(), name);
      const TransformInfo p = Placements(3)[i];
      EXPECT_TRUE(Near(pieces[i]->position(), {p.position.x, HeightOf(name), p.position.z}));
      // A yaw of 90 degrees turns the forward direction from +Z to +X.
      EXPECT_TRUE(Near(pieces[i]->forward(), {1, 0, 0}));
      EXPECT_TRUE(Near(pieces[i]->localScale(), glm::vec3(2.0f)));
    }
  }
}

TEST_F(EnviromentManagerTest, ASingleTemplateSetKeepsItsTemplate) {
  auto rocks = Set("Rocks", "Terrain/Sand", {"Derco/Rock"});
  manager_->GenerateEnviroment(rocks, Placements(2));
  // The second call asks for the same set again, which normally changes the template. With one
  // entry there is no other to change to, so index 0 has to stand.
  manager_->GenerateEnviroment(rocks, Placements(2));
  EXPECT_EQ(manager_->lastDercoIndex, 0);
  EXPECT_EQ(Pieces()[0]->gameObject()->name(), "Rock");
}

TEST_F(EnviromentManagerTest, NoSetUsesTheDefaultWhoseTerrainReplacesAnother) {
  manager_->GenerateEnviroment(Set("Desert", "Terrain/Sand", {"Derco/Rock"}), Placements(2));
  engine::Ref<engine::Transform> sand = manager_->terrainObject;
  ASSERT_EQ(sand->gameObject()->name(), "Sand");
  // A null set stands for the default one even when placements are given; the fixed four-piece
  // layout belongs to the call without placements.
  manager_->GenerateEnviroment(nullptr, Placements(2));
  Step();
  EXPECT_EQ(sand, nullptr);
  ASSERT_NE(manager_->terrainObject, nullptr);
  EXPECT_EQ(manager_->terrainObject->gameObject()->name(), "Grass");
  EXPECT_EQ(manager_->lastEnviroment, "Default");
}

// [SECTION] The terrain under the road

// However far the road runs and whichever way it turns, the terrain made for
// it, or standing when it is built, lies flat under all of it.
TEST_F(EnviromentManagerTest, TerrainIsFittedFlatUnderTheWholeRoadEvenWhenMadeLater) {
  // The root stands at y -0.6 and z 200. Flat ground is therefore expected at -0.6 in the world,
  // and the offset in z returns when the mesh bounds are checked.
  content_.WriteFile("Terrain/Dunes.json", R"({"name": "Dunes", "transform": {"position": [0, -0.6, 200]},
      "components": [{"type": "MeshRenderer"},
                     {"type": "TerrainGround", "flatWidth": 10, "riseWidth": 10, "reach": 60}]})");
  // The template names MeshRenderer and TerrainGround, so both types must be registered before it
  // is loaded. MeshRenderer is added only when absent, as another test in the same process may
  // have registered it.
  if (!engine::ComponentRegistry::Find("MeshRenderer")) {
    engine::ComponentRegistry::Register<engine::MeshRenderer>("MeshRenderer");
  }
  Tobrenn::Halvick::RegisterLevelComponents();
  using Footprint = TerrainGround::Footprint;
  // North for 1500 units, then a left turn and 1500 units west.
  const std::vector<Footprint> westward = {{{-2.5f, 0.0f}, {2.5f, 1500.0f}}, {{-1500.0f, 1495.0f}, {0.0f, 1505.0f}}};
  // No terrain stands yet, so the manager has to keep these footprints and apply them to the
  // terrain that the next call makes.
  manager_->FitTerrain(westward);  // the road is built before the first full environment
  manager_->GenerateEnviroment(Set("Desert", "Terrain/Dunes", {"Derco/Rock"}), Placements(1));
  TerrainGround* ground = manager_->Terrain();
  ASSERT_NE(ground, nullptr);
  ASSERT_TRUE(ground->fitted());
  // Probes the four corners and the centre of each rectangle, with x and z of the world as the two
  // coordinates. The first westward one gives (-2.5, 0), (2.5, 1500), (-2.5, 1500), (2.5, 0) and
  // (0, 750).
  auto expectFlatUnder = [&](const std::vector<Footprint>& road, const char* what) {
    for (const Footprint& f : road) {
      for (glm::vec2 p : {f.min, f.max, glm::vec2(f.min.x, f.max.y), glm::vec2(f.max.x, f.min.y), (f.min + f.max) * 0.5f}) {
        EXPECT_TRUE(ground->Covers(p)) << what << " " << p.x << ", " << p.y;
        EXPECT_FLOAT_EQ(ground->GroundHeight(p), -0.6f) << what << " " << p.x << ", " << p.y;
      }
    }
  };
  expectFlatUnder(westward, "westward");
  // The point is 697.5 units west of the first stretch and 795 south of the second, so neither
  // keeps the ground flat there.
  EXPECT_GT(ground->GroundHeight({-700.0f, 700.0f}), 10.0f) << "hills rise away from the road";
  // Shown in tiles under the root, which shows nothing itself.
  EXPECT_FALSE(ground->GetComponent<engine::MeshRenderer>()->mesh);
  ASSERT_GT(ground->tiles().size(), 1u);
  // The bounds start inverted, so the first tile replaces both and the loop needs no special case.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const auto& tile : ground->tiles()) {
    ASSERT_TRUE(tile);
    const auto* renderer = tile->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer->mesh);
    EXPECT_EQ(renderer->sharedMaterial(), ground->GetComponent<engine::MeshRenderer>()->sharedMaterial());
    lo = glm::min(lo, renderer->mesh->boundsMin);
    hi = glm::max(hi, renderer->mesh->boundsMax);
  }
  EXPECT_LE(lo.x, -1500.0f);
  // Mesh bounds do not include the root's position, so its z of 200 is added before comparing with
  // the road's far edge at 1505. The root's x is 0 and needs no shift.
  EXPECT_GE(hi.z + 200.0f, 1505.0f);

  // The next level turns the other way: the standing terrain follows it.
  const std::vector<Footprint> eastward = {{{-2.5f, 0.0f}, {2.5f, 800.0f}}, {{0.0f, 795.0f}, {1200.0f, 805.0f}}};
  // A copy of the list, because FitTerrain puts new tiles in its place while the TerrainGround
  // itself stays.
  const auto westwardTiles = ground->tiles();
  manager_->FitTerrain(eastward);
  expectFlatUnder(eastward, "eastward");
  Step();
  for (const auto& tile : westwardTiles) EXPECT_FALSE(tile) << "the last road's tiles are gone";
  // This point lay on the westward road's second stretch, x -1500 to 0 and z 1495 to 1505. The
  // eastward road has nothing near it, so the cover must have moved.
  EXPECT_FALSE(ground->Covers({-1400.0f, 1500.0f}));
}

// [SECTION] Moving the decoration between full environments

struct CountCase {
  std::vector<int> counts;  // placements of the full environment, then of each later level
};

class EnviromentManagerCountTest : public EnviromentManagerTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(EnviromentManagerCountTest, PiecesMoveHideAndAppearWithThePlacements) {
  const std::vector<int>& counts = GetParam().counts;
  auto forest = Set("Forest", "Terrain/Sand", {"Derco/Tree", "Derco/Rock"});
  manager_->GenerateEnviroment(forest, Placements(counts[0]));
  const std::string name = Pieces()[0]->gameObject()->name();
  // The cache never shrinks, so its size is the largest count so far. With 6, 4, 5 it stays at 6,
  // hiding two pieces and then one; with 4, 6 it grows by two.
  size_t most = static_cast<size_t>(counts[0]);
  for (size_t level = 1; level < counts.size(); ++level) {
    const size_t shown = static_cast<size_t>(counts[level]);
    std::vector<engine::Ref<engine::Transform>> before = manager_->_mDercoCached;
    // The full environment was laid out with yaw 0, so the yaw of 90 here shows that a move
    // updates the rotation as well as the position.
    manager_->UpdateDercoPosition(forest, Placements(counts[level], 90.0f));
    most = std::max(most, shown);
    std::vector<engine::Transform*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), most) << level;
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(pieces[i], before[i].get());  // moved, not remade
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i]->gameObject()->activeSelf(), i < shown) << level << " " << i;
      EXPECT_EQ(pieces[i]->gameObject()->name(), name);
      // A hidden piece has no placement to compare with: Placements(4) ends at index 3, so reading
      // index 4 would run past its end.
      if (i >= shown) continue;
      const TransformInfo p = Placements(counts[level])[i];
      EXPECT_TRUE(Near(pieces[i]->position(), {p.position.x, HeightOf(name), p.position.z}));
      EXPECT_TRUE(Near(pieces[i]->forward(), {1, 0, 0}));
      EXPECT_TRUE(Near(pieces[i]->localScale(), glm::vec3(2.0f)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, EnviromentManagerCountTest,
                         ::testing::Values(CountCase{{6, 4, 5}}, CountCase{{4, 6}}));

TEST_F(EnviromentManagerTest, ExtraPiecesAfterTheDefaultLayoutComeFromTheSetsFirstTemplate) {
  manager_->GenerateEnviroment(nullptr, {});
  // The default layout left four pieces and no chosen template index. Six placements need two
  // more, at indices 4 and 5, and these come from the first entry of the set passed in.
  manager_->UpdateDercoPosition(Set("Rocks", "Terrain/Sand", {"Derco/Rock", "Derco/Tree"}), Placements(6));
  std::vector<engine::Transform*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 6u);
  EXPECT_EQ(pieces[4]->gameObject()->name(), "Rock");
  EXPECT_EQ(pieces[5]->gameObject()->name(), "Rock");
  EXPECT_EQ(pieces[5]->parent(), manager_->transform());
}

}  // namespace
