// The loading scene's component: loads the play scene in the background, shows
// the progress on a fill bar, and lets the play scene replace the loading scene
// once loading has reached its last stage (0.9, activation held), the save
// data is ready and the remote configuration, when one is fetched, has settled.
#pragma once

#include <memory>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_image.h"

class LoadingController : public engine::Component {
 public:
  // Progress at which a load waits for its activation.
  static constexpr float LOADED_PROGRESS = 0.9f;
  // Seconds of game time between checks.
  static constexpr float CHECK_INTERVAL = 1.0f;

  // The load in progress; none before the first frame.
  std::shared_ptr<engine::SceneLoadOperation> ao;
  // Set in the scene: the progress bar.
  engine::Ref<engine::UiImage> loadingBar;

  // Empties the bar and starts loading the play scene.
  void Start() override;

 private:
  // Loads `scene` in single mode with activation held; checks at once, then
  // every CHECK_INTERVAL, and allows activation once loaded and the save data is ready.
  engine::Routine LoadingWithProgess(std::string scene);
  void SetFill(float amount);
};
