// The platform fixture with a recording vibrator, for tests that start the
// shipped game.
#pragma once

#include <filesystem>
#include <string>

#include "engine/resource/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/text/localization.h"
#include "game/data/database_loader.h"
#include "game/game_bootstrap.h"
#include "tests/support/platform_fixture.h"

namespace testing_support {

class ShippedGameTest : public PlatformTest {
 protected:
  ShippedGameTest() : PlatformTest({.recordVibration = true}) {}

  // Starts the shipped game's play scene in English and runs its first frame;
  // the game's save-data loader, or nullptr when the game did not start.
  DatabaseLoader* StartShippedPlayScene() {
    if (!StartShippedGame()) return nullptr;
    Step();
    return DatabaseLoader::Instance();
  }

  // Starts the shipped game in English from `scene` (the play scene when empty).
  bool StartShippedGame(const std::string& scene = {}) {
    halvick::GameStartOptions options;
    options.contentDirectory = HALVICK_CONTENT_DIR;
    options.language = "en";
    if (!scene.empty()) options.scene = scene;
    return halvick::StartGame(options);
  }

  // A finger down and up again at the middle of the widget, one frame apart,
  // then the button's squash (its click comes at the end of it).
  void Tap(const engine::Component* widget) {
    ASSERT_NE(widget, nullptr);
    auto* rect = widget->GetComponent<engine::RectTransform>();
    auto* canvas = widget->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(rect, nullptr);
    ASSERT_NE(canvas, nullptr);
    const glm::vec2 at = canvas->CanvasToScreen(rect->canvasRect().center());
    input_.Press(0, at);
    Step();
    input_.Release(0, at);
    Step();
    StepSeconds(0.25);
  }
};

}  // namespace testing_support
