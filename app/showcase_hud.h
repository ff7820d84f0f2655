// A HUD drawn straight into the UI batch from the generated sprites: level
// row, progress bar, coin counter, power-up timer, play button, guide hand
// and a title. Stands in for the game's HUD widgets until they exist.
#pragma once

#include "engine/render/render_system.h"

namespace halvick::app {

struct ShowcaseAssets;

class ShowcaseHud final : public engine::UiLayer {
 public:
  explicit ShowcaseHud(const ShowcaseAssets& assets) : assets_(assets) {}
  void AppendUi(engine::UiBatch& batch) override;

  float progress = 0.62f;
  float powerUp = 0.7f;
  int coins = 1280;
  int level = 7;

 private:
  const ShowcaseAssets& assets_;
  char text_[32] = {};
};

}  // namespace halvick::app
