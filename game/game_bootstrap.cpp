/*
 * StartGame settles on a content folder and checks it before anything else, so a wrong path
 * returns false with nothing registered and no art made. From there the order matters: component
 * types and loaders, art, content directory and texts are all in place before the scene loads and
 * draws on them. A scene that fails to load also returns false, but what the earlier steps set up
 * stays. The remote configuration comes last.
 */
#include "game/game_bootstrap.h"

#include "engine/core/log.h"
#include "engine/resource/component_registry.h"
#include "engine/resource/engine_components.h"
#include "engine/resource/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/text/localization.h"
#include "game/art/art_resources.h"
#include "game/content_folder.h"
#include "game/data/data_components.h"
#include "game/level/enviroment_manager.h"
#include "game/level/level_components.h"
#include "game/level/level_content.h"
#include "game/level/scene_flow_components.h"
#include "game/player/character_components.h"
#include "game/player/player_components.h"
#include "game/services/remote_config_loader.h"
#include "game/services/services_components.h"
#include "game/shop/shop_components.h"
#include "game/ui/finish_components.h"
#include "game/ui/ui_components.h"

namespace halvick {

namespace {

// Types whose own module registers nothing yet: named without fields, so that
// scenes can place them. A module's own registration, made later, replaces it.
template <class T>
void RegisterIfMissing(const char* name) {
  // Looking the name up first keeps a registration that already carries its fields from being
  // overwritten by this bare one.
  if (engine::ComponentRegistry::Find(name) == nullptr) engine::ComponentRegistry::Register<T>(name);
}

}  // namespace

void RegisterGameComponents() {
  engine::RegisterEngineComponents();
  Tobrenn::Halvick::RegisterLevelContent();
  Tobrenn::Halvick::RegisterLevelComponents();
  RegisterUiComponents();
  RegisterDataComponents();
  RegisterSceneFlowComponents();
  RegisterPlayerComponents();
  RegisterCharacterComponents();
  RegisterFinishComponents();  // after the HUD's, which names the panel without its fields
  RegisterServicesComponents();
  RegisterShopComponents();
  // Stays after the module registrations, so that the lookup sees a type one of them has already
  // named.
  RegisterIfMissing<Tobrenn::Halvick::EnviromentManager>("EnviromentManager");
}

bool StartGame(const GameStartOptions& options) {
  // A folder given in the options is taken as it is, with no fallback to the search; if it does
  // not exist, the check below ends the start.
  const std::filesystem::path content =
      options.contentDirectory.empty() ? ChooseContentFolder({}).folder : options.contentDirectory;
  std::error_code error;
  // The overload with an error code returns false for a path that cannot be examined instead of
  // throwing, so that case ends in the same logged failure.
  if (!std::filesystem::is_directory(content, error)) {
    engine::Log::Error("Game: the content folder '" + content.string() + "' does not exist; nothing to play");
    return false;
  }
  auto step = [&](std::string_view done) {
    // Calling an empty std::function would throw, hence the test.
    if (options.onStep) options.onStep(done);
  };
  RegisterGameComponents();
  if (options.loadingArtOnly) {
    art::ProvideLoadingArt();
    step("loading screen art generated");
  } else {
    art::ProvideArtResources();
    step("art generated");
  }
  engine::Resources::SetContentDirectory(content);

  // Texts: a missing or broken language file is reported by the loader and
  // shows English (or the terms themselves).
  engine::Localization::LoadFolder(content / "Localization");
  engine::Localization::SetLanguage(options.language.empty() ? engine::Localization::SystemLanguage()
                                                             : options.language);
  step("texts loaded");

  if (!engine::SceneManager::Current().LoadSceneNow(options.scene)) {
    engine::Log::Error("Game: the scene '" + options.scene + "' (Scenes/" + options.scene + ".json under '" +
                       content.string() + "') did not load");
    return false;
  }
  step("scene '" + options.scene + "' loaded");
  // Reached only with the scene loaded, so a failed start begins no fetch.
  RemoteConfigLoader::Begin(options.remoteConfig, options.remoteConfigTimeoutMs);
  return true;
}

}  // namespace halvick
