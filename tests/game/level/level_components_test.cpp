/*
 * Checks that a GameController written as JSON gets its fields filled when the template is
 * instantiated. The test registers the component types, provides two textures under resource
 * paths, then parses and instantiates the template. References resolve to child objects by name,
 * and texture paths resolve to the textures provided beforehand.
 */
#include "game/level/level_components.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/image/texture.h"
#include "engine/resource/instantiate.h"
#include "engine/resource/resources.h"
#include "engine/resource/template.h"
#include "game/level/game_controller.h"
#include "game/player/player_controller.h"
#include "tests/support/engine_fixture.h"

namespace {

class LevelComponentsTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // Takes back what the test provided, before the base class tears the engine down.
    engine::Resources::Unload("Texture/Road_1");
    engine::Resources::Unload("Texture/Road_2");
    EngineTest::TearDown();
  }
};

TEST_F(LevelComponentsTest, GameControllerFieldsComeFromTheScene) {
  // The JSON names its component type by string, so the type is registered before the template is
  // parsed.
  Tobrenn::Halvick::RegisterLevelComponents();
  auto road1 = engine::Texture::Create("Road_1", engine::Image());
  auto road2 = engine::Texture::Create("Road_2", engine::Image());
  engine::Resources::Provide("Texture/Road_1", road1);
  engine::Resources::Provide("Texture/Road_2", road2);
  std::string error;
  auto original = engine::Template::Parse(R"({
    "name": "GameController",
    "components": [{"type": "GameController",
                    "waypointGroup": {"ref": "Waypoints"}, "roadGroup": {"ref": "Roads"},
                    "obstacleGroup": {"ref": "Obstacles"}, "cubeGroup": {"ref": "Cube Group"},
                    "coinGroup": {"ref": "Coins"}, "itemGroup": {"ref": "Items"},
                    "roadTextures": ["Texture/Road_1", "Texture/Road_2"],
                    "foamColorActive": [1, 1, 1], "foamColorDisable": [0.5, 0.25, 0, 1]}],
    "children": [{"name": "High Quality Only"}, {"name": "Waypoints"}, {"name": "Roads"}, {"name": "Obstacles"},
                 {"name": "Cube Group"}, {"name": "Coins"}, {"name": "Items"}]
  })", "Scenes/Play.json", error);
  ASSERT_NE(original, nullptr) << error;
  engine::GameObject* object = engine::Instantiate(original.get());
  ASSERT_NE(object, nullptr);
  auto* controller = object->GetComponent<GameController>();
  ASSERT_NE(controller, nullptr);
  // The reference must lead to this object's own child, so the pointer is compared with the result
  // of Find rather than a name.
  EXPECT_EQ(controller->roadGroup.get(), object->transform()->Find("Roads"));
  EXPECT_EQ(controller->cubeGroup->gameObject()->name(), "Cube Group");
  EXPECT_EQ(controller->itemGroup.get(), object->transform()->Find("Items"));
  ASSERT_EQ(controller->roadTextures.size(), 2u);
  // Comparing pointers shows that the path gave the provided texture itself, and index 1 shows
  // that the list keeps its JSON order.
  EXPECT_EQ(controller->roadTextures[1], road2);
  EXPECT_EQ(controller->foamColorDisable, (engine::Color{0.5f, 0.25f, 0.0f, 1.0f}));
  // The JSON has no player entry, so the field stays null.
  EXPECT_EQ(controller->player, nullptr);
}

}  // namespace
