// The game controller: the play scene's manager of the game state and of the
// life of a level.
//
// Life of a level:
//   start-up (Start)   load the saved level's description, apply settings,
//                      make the environment and build the level      -> None
//   StartGame          first touch on the built level                 -> Playing
//   FinishGame         won or lost: coins paid at once, finish panel
//                      2.0 s later, saved level raised after a win    -> Finish
//   PlayNextLevel /    rebuild within the one call                    -> None
//   PlayAgain
// The back key outside play asks whether to quit. Progress and settings are
// written only when the application is paused, resumed or quits.
//
// With no level description at all the controller builds nothing, writes no
// save, reports IsContentMissing() and asks the application to quit with the
// reason (Application::QuitWithError), so no level starts.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/routine/routine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/foundation/game_enums.h"
#include "game/foundation/singleton.h"
#include "game/level/level_config.h"
#include "game/player/player_controller.h"

class GameController : public Singleton<GameController> {
 public:
  static constexpr const char* kTypeName = "GameController";

  static constexpr std::string_view LEVEL_CONFIG_PATH = "Level/Level_{0}";
  static constexpr std::string_view NAME_WAYPOINT_DESTINATION = "Destination";
  static constexpr std::string_view NAME_WAYPOINT_BONUS = "Bonus";

  // The engine's id of the global shader colour "_FoamColor".
  const int Shader_Foam_Color;
  GameState state = GameState::None;

  // Set in the scene. The groups parent the objects of a build.
  engine::Ref<PlayerController> player;
  engine::Ref<engine::Transform> waypointGroup;
  engine::Ref<engine::Transform> roadGroup;
  engine::Ref<engine::Transform> obstacleGroup;
  engine::Ref<engine::Transform> cubeGroup;  // its object is named "Cube Group"
  engine::Ref<engine::Transform> coinGroup;
  engine::Ref<engine::Transform> itemGroup;
  std::vector<std::shared_ptr<engine::Texture>> roadTextures;  // at least one
  engine::Color foamColorActive;   // medium and high quality
  engine::Color foamColorDisable;  // low quality

  GameController();

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  bool IsWin() const { return isWin; }
  int CurrentLevel() const { return currentLevel; }
  // The loaded description; none only when the content is missing.
  const std::shared_ptr<const Tobrenn::Halvick::LevelConfig>& LoadedLevelConfig() const { return levelConfig; }
  // Index into roadTextures of the texture road pieces get.
  int LastRoadTextureIdx() const { return lastRoadTextureIdx; }
  // No level description could be loaded: nothing was built and the game
  // cannot be played.
  bool IsContentMissing() const { return contentMissing; }

  // The first touch of a built level.
  void StartGame();
  // The player won or lost.
  void FinishGame(bool isWin);
  // Next button, or the reward of the skip ad after a lost level.
  void PlayNextLevel();
  // Retry button: the same description again.
  void PlayAgain();
  // The exit question of the back key: yes quits after the quit save.
  static void ShowExitPopup();
  // The shop's selections.
  void ChangeCharacter(engine::GameObject* go);
  void ChangeCube(std::shared_ptr<engine::Material> mat, engine::Color skidMarkColor);
  // 2 high, 0 low, any other value medium.
  void ChangeGraphicQuality(int quality);
  // A graphics level that start-up applies in place of the stored setting, for
  // this run only (the command line's --quality); the stored setting stays as
  // it is. -1 (the default, and each new engine's) applies the stored setting.
  static void SetStartQualityOverride(int quality);
  void ChangeMouseIntensity(int intensityLevel);

 private:
  engine::Routine FinishCoroutine(bool isWin, int coinEarned, int multiplier);
  // Builds the loaded description into the groups; ends with the main menu shown.
  void SetupScene();
  // Destroys what the previous build placed.
  void ClearScene();
  // Pause and quit: progress, then settings.
  void SaveProgress();
  // Loads a level's description through the content of the running game.
  static std::shared_ptr<const Tobrenn::Halvick::LevelConfig> LoadLevelDescription(int level);

  engine::Ref<engine::Camera> cameraData;  // only its post-processing switch is used
  int currentLevel = 1;
  std::shared_ptr<const Tobrenn::Halvick::LevelConfig> levelConfig;
  bool isWin = false;
  int lastRoadTextureIdx = -1;
  bool contentMissing = false;
};
