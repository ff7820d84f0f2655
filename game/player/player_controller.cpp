#include "game/player/player_controller.h"

#include <string>
#include <utility>

#include "game/foundation/placeholder_calls.h"

void PlayerController::Awake() {
  _coinCollected = SafeInt(0);
  _coinMultiplier = SafeInt(0);
}

int PlayerController::CoinCollected() const { return _coinCollected.GetValue(); }

int PlayerController::CoinMultiplier() const {
  const int n = _coinMultiplier.GetValue();
  if (n <= 0) return 0;
  if (n == 1 || n == 12) return n;
  return n - 1;
}

void PlayerController::ResetState() {
  _coinCollected = SafeInt(0);
  _coinMultiplier = SafeInt(0);
  PlaceholderCalls::Record("PlayerController.ResetState");
}

void PlayerController::ChangeIntensity(int intensityLevel) {
  PlaceholderCalls::Record("PlayerController.ChangeIntensity(" + std::to_string(intensityLevel) + ")");
}

void PlayerController::SetPath(std::vector<engine::Ref<engine::Transform>> path) {
  PlaceholderCalls::Record("PlayerController.SetPath(" + std::to_string(path.size()) + ")");
}

void PlayerController::ChangeCharacter(engine::GameObject* /*obj*/) {
  PlaceholderCalls::Record("PlayerController.ChangeCharacter");
}

void PlayerController::ChangeCube(std::shared_ptr<engine::Material> /*mat*/, engine::Color /*skidMarkColor*/) {
  PlaceholderCalls::Record("PlayerController.ChangeCube");
}
