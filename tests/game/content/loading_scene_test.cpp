// The shipped start of the game: the loading scene (save-data loader with its
// catalogue, the fill bar, the loading component) hands over to the play
// scene, whose player rig carries the character posed by its CharacterModel
// and the camera with its controller.
#include <gtest/gtest.h>

#include "engine/image/texture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/application.h"
#include "engine/platform/recording_vibrator.h"
#include "engine/platform/vibration.h"
#include "engine/prefs/preferences.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/resource/resources.h"
#include "engine/scene/scene_queries.h"
#include "engine/text/localization.h"
#include "engine/ui/ui_image.h"
#include "game/data/database_loader.h"
#include "game/game_bootstrap.h"
#include "game/level/camera_controller.h"
#include "game/level/enviroment_manager.h"
#include "game/level/game_controller.h"
#include "game/level/loading_controller.h"
#include "game/player/character_model.h"
#include "game/player/player_controller.h"
#include "tests/support/shipped_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using LoadingSceneTest = testing_support::ShippedGameTest;

TEST_F(LoadingSceneTest, HandsOverToThePlaySceneWithThePlayerRig) {
  engine::LogCapture log;
  halvick::GameStartOptions options;
  options.contentDirectory = HALVICK_CONTENT_DIR;
  options.language = "en";
  options.scene = "Loading";
  ASSERT_TRUE(halvick::StartGame(options));
  Step();
  LoadingController* loading = engine::FindObjectOfType<LoadingController>();
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(loading->loadingBar, nullptr);
  EXPECT_FLOAT_EQ(loading->loadingBar->fillAmount(), 0.0f);
  DatabaseLoader* loader = DatabaseLoader::Instance();
  ASSERT_NE(loader, nullptr);
  EXPECT_TRUE(loader->IsReady());
  EXPECT_EQ(loader->PlayerData().CharacterItems().size(), 12u);  // the scene's catalogue, not the fallback
  EXPECT_EQ(engine::FindObjectOfType<GameController>(), nullptr);
  // The title art shows while loading: the name over the generated cube stack.
  engine::Text* title = engine::FindGameObject("Title")->GetComponent<engine::Text>();
  EXPECT_EQ(title->text(), "Halvick");
  const engine::SpritePtr stack = engine::FindGameObject("Title Stack")->GetComponent<engine::UiImage>()->sprite();
  ASSERT_NE(stack, nullptr);
  EXPECT_GT(stack->texture->image.Width(), 0);

  engine().StepSeconds(1.1);  // the check at 1 s switches
  EXPECT_EQ(engine::FindObjectOfType<LoadingController>(), nullptr);
  EXPECT_EQ(engine().scenes().activeScene()->name(), "Play");
  Step(2);
  GameController* game = engine::FindObjectOfType<GameController>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->state, GameState::None);
  ASSERT_NE(game->player, nullptr);

  // The rider: the first character of the catalogue, built and posed from its animator.
  auto* model = game->player->GetComponentInChildren<CharacterModel>();
  ASSERT_NE(model, nullptr);
  std::vector<engine::MeshRenderer*> parts;
  model->gameObject()->GetComponentsInChildren(parts);
  EXPECT_EQ(parts.size(), 7u);
  auto* animator = model->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  CameraController* camera = engine::FindObjectOfType<CameraController>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->followTarget, game->player->transform());
  // The world around the road: a sky of the scene's list, a terrain, a cloud and decoration.
  auto* world = Tobrenn::Halvick::EnviromentManager::Instance();
  ASSERT_EQ(world->skyboxList.size(), 8u);
  EXPECT_NE(engine::RenderSettings::skybox(), nullptr);
  EXPECT_EQ(engine::RenderSettings::skybox()->shader, engine::ShaderKind::Sky);
  EXPECT_NE(world->terrainObject, nullptr);
  EXPECT_NE(world->cloudObject, nullptr);
  EXPECT_FALSE(world->_mDercoCached.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Messages().empty() ? "" : log.Messages()[0].text);
}

}  // namespace
