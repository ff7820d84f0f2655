#include "game/level/game_controller.h"
#include "game/player/player_controller.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/vibration.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/resource/resources.h"
#include "engine/scene/scene_queries.h"
#include "game/data/database_loader.h"
#include "game/level/enviroment_manager.h"
#include "game/level/level_content.h"
#include "game/level/level_selection.h"
#include "game/level/object_pooler.h"
#include "game/services/ads_manager.h"
#include "game/services/dialog_manager.h"
#include "game/services/ultility.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_overlay_manager.h"

using Tobrenn::Halvick::EnviromentManager;
using Tobrenn::Halvick::LevelChoice;
using Tobrenn::Halvick::LevelConfig;
using Tobrenn::RateApp::DialogManager;

namespace {

// The graphics level given for the run (the command line's --quality).
struct StartQuality {
  int override = -1;
};

int& StartQualityOverride() { return engine::EngineContext::CurrentState<StartQuality>().override; }

constexpr float kFinishPanelDelay = 2.0f;  // seconds from the end of a level to the finish panel
constexpr int kFinishVibrationMs = 100;
constexpr int kGiftLevelPeriod = 6;          // won levels that bring the gift panel
constexpr int kInterstitialLevelPeriod = 3;  // won levels that bring an interstitial

// The product wraps like the 32-bit multiplication it stands for.
int32_t WrappingProduct(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace

void GameController::SetStartQualityOverride(int quality) { StartQualityOverride() = quality; }

GameController::GameController() : Shader_Foam_Color(engine::Shader::PropertyToID("_FoamColor")) {}

std::shared_ptr<const LevelConfig> GameController::LoadLevelDescription(int level) {
  return Tobrenn::Halvick::LoadLevelConfig(Tobrenn::Halvick::LevelResourcePath(LEVEL_CONFIG_PATH, level));
}

// [SECTION] Start-up and frame

void GameController::Start() {
  DatabaseLoader* loader = DatabaseLoader::Instance();
  // 1. Update check; a loader always holds a remote-config record to compare with.
  if (loader != nullptr) Ultility::CheckUpdate();
  // 2. Master volume from the sound flag, the one the settings' sound switch
  // shows and changes (the music flag has no control: following it would bring
  // the sound back after every restart).
  engine::AudioListener::SetVolume(loader != nullptr && loader->GameSetting().sfxOn() ? 1.0f : 0.0f);
  // 3. The saved level.
  if (loader != nullptr) currentLevel = loader->PlayerData().CurrentLevel();
  // 4. Its description (one step back when missing; the last one past that).
  LevelChoice choice = Tobrenn::Halvick::ChooseStartLevel(currentLevel, &GameController::LoadLevelDescription);
  currentLevel = choice.level;
  levelConfig = std::move(choice.config);
  if (levelConfig == nullptr) {
    // Nothing to build: the app ends with the error after this frame, and no save is written.
    contentMissing = true;
    const std::string file = Tobrenn::Halvick::LevelResourcePath(LEVEL_CONFIG_PATH, choice.level) + ".json";
    engine::Application::QuitWithError("no level to play: " + file + " under \"" +
                                       engine::Resources::contentDirectory().string() +
                                       "\" is missing or does not read");
    return;
  }
  // 5. The road texture of the coming builds.
  lastRoadTextureIdx = engine::Random::Range(0, static_cast<int>(roadTextures.size()));
  // 6. Waiting for the first touch.
  state = GameState::None;
  // 7. Only the post-processing switch of the main camera is used.
  cameraData = engine::Camera::main();
  // 8. Without a loader, the settings' default (medium); a level given for the run wins.
  if (StartQualityOverride() >= 0) {
    ChangeGraphicQuality(StartQualityOverride());
  } else {
    ChangeGraphicQuality(loader != nullptr ? loader->GameSetting().graphic() : 1);
  }
  // 9. Full environment: sky, cloud, terrain, decoration.
  if (EnviromentManager* enviroment = EnviromentManager::Instance()) {
    enviroment->GenerateEnviroment(levelConfig->enviroment, levelConfig->dercoObjects);
  }
  // 10. Ends with the main menu shown.
  SetupScene();
}

void GameController::Update() {
  if (!engine::Input::GetBackKeyDown() || state == GameState::Playing) return;
  ShowExitPopup();
}

void GameController::ShowExitPopup() {
  // Yes ends the run; the loop then sends the quit, whose save keeps the progress.
  if (DialogManager* dialogs = DialogManager::Instance()) {
    dialogs->ShowConfirmPopup("h_exit", "m_exit", "k_yes", [] { engine::Application::Quit(); }, "k_no", nullptr);
  }
}

// [SECTION] Level life cycle

void GameController::StartGame() {
  state = GameState::Playing;
  if (UIController* ui = UIController::Instance()) ui->HideMainMenu();
}

void GameController::FinishGame(bool isWin) {
  state = GameState::Finish;
  this->isWin = isWin;
  PlayerController* p = player.get();
  const int coinCollected = p != nullptr ? p->CoinCollected() : 0;
  const int multiplier = p != nullptr ? p->CoinMultiplier() : 0;
  StartCoroutine(FinishCoroutine(isWin, coinCollected, multiplier));
  DatabaseLoader* loader = DatabaseLoader::Instance();
  if (loader != nullptr) loader->PlayerData().IncrementCoin(SafeInt(WrappingProduct(coinCollected, multiplier)));
  if (UIController* ui = UIController::Instance()) ui->ShowCoin();
  if (loader != nullptr && loader->GameSetting().vibraOn() && engine::Vibration::CanVibrate()) {
    engine::Vibration::Vibrate(kFinishVibrationMs);
  }
}

engine::Routine GameController::FinishCoroutine(bool isWin, int coinEarned, int multiplier) {
  co_await engine::WaitForSeconds{kFinishPanelDelay};
  if (UIOverlayManager* overlays = UIOverlayManager::Instance()) {
    overlays->ShowFinishPanel(isWin, coinEarned, multiplier);
  }
  if (!isWin) co_return;
  const int level = currentLevel;
  DatabaseLoader* loader = DatabaseLoader::Instance();
  if (loader != nullptr) loader->PlayerData().SetCurrentLevel(level + 1);
  if (level % kGiftLevelPeriod == 0 && loader != nullptr && loader->PlayerData().LastGiftBoxIndex() < level) {
    if (UIOverlayManager* overlays = UIOverlayManager::Instance()) overlays->ShowGiftPanel();
  }
  if (level % kInterstitialLevelPeriod == 0) {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
  }
}

void GameController::PlayNextLevel() {
  if (levelConfig == nullptr) return;  // nothing was ever built
  state = GameState::None;
  UIOverlayManager* overlays = UIOverlayManager::Instance();
  if (overlays != nullptr) {
    overlays->HideFinishPanel();
    overlays->LoadingPanel(true);
  }
  LevelChoice next = Tobrenn::Halvick::ChooseNextLevel(currentLevel, levelConfig, &GameController::LoadLevelDescription);
  currentLevel = next.level;
  levelConfig = std::move(next.config);
  if (ObjectPooler* pooler = ObjectPooler::Instance()) pooler->CLear();
  if (PlayerController* p = player.get()) p->ResetState();
  SetupScene();
  EnviromentManager* enviroment = EnviromentManager::Instance();
  if (enviroment != nullptr) enviroment->ChangeSky();
  if (currentLevel % kGiftLevelPeriod != 0) {
    if (enviroment != nullptr) enviroment->UpdateDercoPosition(levelConfig->enviroment, levelConfig->dercoObjects);
  } else {
    // A road texture other than the current one for the builds from now on;
    // with a single texture there is no other, and it stays.
    const int count = static_cast<int>(roadTextures.size());
    if (count >= 2) {
      int index = lastRoadTextureIdx;
      while (index == lastRoadTextureIdx) index = engine::Random::Range(0, count);
      lastRoadTextureIdx = index;
    }
    if (enviroment != nullptr) enviroment->GenerateEnviroment(levelConfig->enviroment, levelConfig->dercoObjects);
  }
  if (overlays != nullptr) overlays->LoadingPanel(false);
}

void GameController::PlayAgain() {
  if (levelConfig == nullptr) return;
  state = GameState::None;
  UIOverlayManager* overlays = UIOverlayManager::Instance();
  if (overlays != nullptr) {
    overlays->HideFinishPanel();
    overlays->LoadingPanel(true);
  }
  if (ObjectPooler* pooler = ObjectPooler::Instance()) pooler->CLear();
  if (PlayerController* p = player.get()) p->ResetState();
  SetupScene();
  if (overlays != nullptr) overlays->LoadingPanel(false);
}

// [SECTION] Settings and shop selections

void GameController::ChangeCharacter(engine::GameObject* go) {
  if (PlayerController* p = player.get()) p->ChangeCharacter(go);
}

void GameController::ChangeCube(std::shared_ptr<engine::Material> mat, engine::Color skidMarkColor) {
  if (engine::GameObject* group = engine::FindGameObject("Cube Group")) {
    for (const auto& child : group->children()) {
      if (auto* renderer = child->GetComponent<engine::MeshRenderer>()) renderer->SetMaterial(mat);
    }
  }
  if (PlayerController* p = player.get()) p->ChangeCube(std::move(mat), skidMarkColor);
}

void GameController::ChangeGraphicQuality(int quality) {
  const int level = quality == 2 ? 2 : quality == 0 ? 0 : 1;
  engine::QualitySettings::SetQualityLevel(level, true);
  engine::Shader::SetGlobalColor(Shader_Foam_Color, level == 0 ? foamColorDisable : foamColorActive);
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(level == 2);
  if (engine::Camera* camera = cameraData.get()) camera->renderPostProcessing = level == 2;
}

void GameController::ChangeMouseIntensity(int intensityLevel) {
  if (PlayerController* p = player.get()) p->ChangeIntensity(intensityLevel);
}

// [SECTION] Saving

void GameController::OnApplicationPause(bool /*paused*/) { SaveProgress(); }

void GameController::OnApplicationQuit() { SaveProgress(); }

void GameController::SaveProgress() {
  DatabaseLoader* loader = DatabaseLoader::Instance();
  // A run that could not start changed nothing worth writing.
  if (loader == nullptr || contentMissing) return;
  loader->SaveData();
  loader->GameSetting().Save();
}
