// The generated art as resources: what templates, scenes and the shop
// catalogue name is there, with the shape content relies on.
#include "game/art/art_resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resource/instantiate.h"
#include "engine/resource/resources.h"
#include "engine/resource/template.h"
#include "game/art/art_library.h"
#include "game/art/gift_box_frames.h"
#include "game/data/shop_config.h"
#include "game/game_bootstrap.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Resources;

// Prepares the engine, the game's component types and the generated art for each test, in that
// order. The component types have to be registered before a test loads a template that names them.
class ArtResourcesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The override replaces the base set-up, so it has to be called explicitly, and before the
    // steps that build on it.
    EngineTest::SetUp();
    halvick::RegisterGameComponents();  // the catalogue's templates name game components
    halvick::art::ProvideArtResources();
    Resources::SetContentDirectory(HALVICK_CONTENT_DIR);
  }
};

// Ties the catalogue to the generated art by position: item i must name the path made for index i,
// and each path must load. Reordering the items in the JSON file therefore fails here even when
// every path still exists.
TEST_F(ArtResourcesTest, EveryCatalogueItemNamesProvidedArt) {
  std::string error;
  auto catalogue = ShopConfig::LoadFile(std::filesystem::path(HALVICK_CONTENT_DIR) / "Shop/ShopConfig.json", error);
  ASSERT_TRUE(catalogue) << error;
  // Checked before the loop because each cube item is paired with the skin of the same index; a
  // missing or an additional item would leave the two lists out of step.
  ASSERT_EQ(catalogue->cubeItems.size(), static_cast<size_t>(halvick::art::kCubeSkinCount));
  for (size_t i = 0; i < catalogue->cubeItems.size(); ++i) {
    const ShopItemConfig& cube = catalogue->cubeItems[i];
    SCOPED_TRACE(cube.code);
    EXPECT_EQ(cube.mat, halvick::art::CubeMaterialPath(static_cast<int>(i)));
    auto material = Resources::Load<engine::Material>(cube.mat);
    // ASSERT, because the next line dereferences the material.
    ASSERT_NE(material, nullptr);
    EXPECT_NE(material->mainTexture, nullptr);
    EXPECT_NE(Resources::Load<engine::Sprite>(cube.sprite), nullptr);
    EXPECT_NE(Resources::LoadTemplate(cube.prefab), nullptr);
  }
  for (size_t i = 0; i < catalogue->characterItems.size(); ++i) {
    const ShopItemConfig& character = catalogue->characterItems[i];
    SCOPED_TRACE(character.code);
    EXPECT_EQ(character.prefab, halvick::art::CharacterTemplatePath(static_cast<int>(i)));
    EXPECT_NE(Resources::Load<engine::Sprite>(character.sprite), nullptr);
    EXPECT_NE(Resources::LoadTemplate(character.prefab), nullptr);
  }
}

// Loads a sample of paths by their literal names, each with the type its users ask for. Renaming a
// resource in the art code breaks this test, as it would break content that uses the name.
TEST_F(ArtResourcesTest, NamedResourcesHaveTheirKinds) {
  for (const char* path : {"Mesh/Cube", "Mesh/Pile5", "Mesh/Coin", "Mesh/Road/Straight30", "Mesh/Road/Turn",
                           "Mesh/Block", "Mesh/Wedge", "Mesh/Quad", "Mesh/Terrain_2", "Mesh/Character_12/Head"}) {
    auto mesh = Resources::Load<engine::Mesh>(path);
    ASSERT_NE(mesh, nullptr) << path;
    // An empty string means the mesh has no problem; otherwise the text says what is wrong and
    // appears in the failure.
    EXPECT_EQ(mesh->data.Validate(), "") << path;
  }
  for (const char* path : {"Texture/Road_0", "Texture/Road_1", "Texture/Road_2", "Texture/Water"}) {
    EXPECT_NE(Resources::Load<engine::Texture>(path), nullptr) << path;
  }
  for (const char* path : {"Sprite/Button/Green", "Sprite/ProgressFill", "Sprite/LevelIcon/Current", "Sprite/Coin",
                           "Sprite/PointingHand", "Sprite/Particle/Confetti", "Sprite/Shop/Character_11"}) {
    EXPECT_NE(Resources::Load<engine::Sprite>(path), nullptr) << path;
  }
  EXPECT_GT(Resources::Load<engine::Sprite>("Sprite/Button/Green")->border.x, 0.0f);  // 9-sliced
  EXPECT_NE(Resources::Load<engine::AudioClip>("Audio/Coin"), nullptr);
  EXPECT_NE(Resources::Load<engine::AudioClip>("Audio/Fail"), nullptr);
  EXPECT_NE(Resources::Load<engine::Material>("Material/Sky_0"), nullptr);
  // Loads whatever sprites the folder path holds, so both a missing frame and a surplus one change
  // the count.
  EXPECT_EQ(Resources::LoadAll<engine::Sprite>("Animation/idle_giftbox").size(),
            static_cast<size_t>(halvick::art::kGiftBoxIdleFrameCount));
  EXPECT_EQ(Resources::LoadAll<engine::SpritePtr>("Animation/open_giftbox").size(),
            static_cast<size_t>(halvick::art::kGiftBoxOpenFrameCount));
}

// Road meshes meet end to end: a straight of length L ends at z = L, the turn
// at (-5, 0, 5), with the 5-unit width across.
TEST_F(ArtResourcesTest, RoadMeshesSpanTheirSegments) {
  auto straight = Resources::Load<engine::Mesh>("Mesh/Road/Straight20");
  EXPECT_FLOAT_EQ(straight->boundsMin.z, 0.0f);
  EXPECT_FLOAT_EQ(straight->boundsMax.z, 20.0f);
  EXPECT_FLOAT_EQ(straight->boundsMax.x - straight->boundsMin.x, 5.0f);
  // The road's highest point is at y = 0, so whatever is placed at height zero stands on its
  // surface.
  EXPECT_FLOAT_EQ(straight->boundsMax.y, 0.0f);
  auto turn = Resources::Load<engine::Mesh>("Mesh/Road/Turn");
  EXPECT_NEAR(turn->boundsMin.x, -5.0f, 1e-4);  // where it leaves, facing -X
  // The turn starts centred on x = 0, so its outer edge lies half the 5-unit width away, at 2.5.
  // In the same way the exit centred on z = 5 reaches 5 + 2.5 = 7.5 in the check on the largest z.
  EXPECT_NEAR(turn->boundsMax.x, 2.5f, 1e-4);
  EXPECT_NEAR(turn->boundsMin.z, 0.0f, 1e-4);
  EXPECT_NEAR(turn->boundsMax.z, 7.5f, 1e-4);
}

// Compares the handles and not the contents: after unloading and providing again, the path must
// lead to the very object handed out before, so references taken earlier still mean the same
// material.
TEST_F(ArtResourcesTest, ProvidingAgainAfterUnloadingRestoresTheSameObjects) {
  auto before = Resources::Load<engine::Material>("Material/Cube_4");
  Resources::UnloadAll();
  // Shows that the unloading took effect; without this the final comparison could pass on a
  // resource that had never gone.
  EXPECT_EQ(Resources::Load<engine::Material>("Material/Cube_4"), nullptr);
  halvick::art::ProvideArtResources();
  EXPECT_EQ(Resources::Load<engine::Material>("Material/Cube_4"), before);
}

}  // namespace
