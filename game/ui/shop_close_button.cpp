/*
 * Connects the click of its own object's button to Close, which requests the unload of the shop
 * scene and then has the HUD show its coins.
 */
#include "game/ui/shop_close_button.h"

#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game/foundation/scene_name.h"
#include "game/ui/ui_controller.h"

void ShopCloseButton::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (button == nullptr) return;
  // Held as a Ref and checked at the click, so a listener left after the component is gone does
  // nothing.
  engine::Ref<ShopCloseButton> self(this);
  button->onClick.AddListener([self] {
    if (ShopCloseButton* closer = self.get()) closer->Close();
  });
}

void ShopCloseButton::Close() {
  engine::SceneManager::Current().UnloadSceneAsync(Tobrenn::Halvick::SceneName::SCENE_SHOP);
  if (UIController* ui = UIController::Instance()) ui->ShowCoin();
}
