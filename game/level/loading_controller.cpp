#include "game/level/loading_controller.h"

#include "engine/platform/application.h"
#include "game/data/database_loader.h"
#include "game/foundation/scene_name.h"
#include "game/services/remote_config_loader.h"

void LoadingController::Start() {
  SetFill(0.0f);
  StartCoroutine(LoadingWithProgess(Tobrenn::Halvick::SceneName::SCENE_PLAY));
}

engine::Routine LoadingController::LoadingWithProgess(std::string scene) {
  ao = engine::SceneManager::Current().LoadSceneAsync(scene, engine::LoadSceneMode::Single);
  ao->allowSceneActivation = false;
  // Runs until the switch destroys this component with the loading scene.
  for (;;) {
    if (ao->failed()) {
      // The scene manager has logged the file and the place; without the play scene there is no game.
      engine::Application::QuitWithError("the scene '" + scene + "' did not load");
      co_return;
    }
    SetFill(ao->progress());
    if (ao->progress() >= LOADED_PROGRESS) {
      DatabaseLoader* loader = DatabaseLoader::Instance();
      // The remote configuration settles within its timeout; the update check waits for it.
      if (loader != nullptr && loader->IsReady() && !RemoteConfigLoader::AnyPending()) {
        SetFill(1.0f);
        ao->allowSceneActivation = true;
      }
    }
    co_await engine::WaitForSeconds{CHECK_INTERVAL};
  }
}

void LoadingController::SetFill(float amount) {
  if (engine::UiImage* bar = loadingBar.get()) bar->SetFillAmount(amount);
}
