// The overlays: finish and loading panels hidden at start, the finish panel
// forwarded to, and gift panels and settings dialogs made from templates
// under the manager.
#include "game/ui/ui_overlay_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/resource/template.h"
#include "game/foundation/placeholder_calls.h"
#include "game/ui/ui_gift_panel.h"
#include "game/ui/ui_setting.h"
#include "tests/game/ui/hud_fixture.h"

namespace {

// Drives the overlay manager on a HUD placed by the fixture and reads the outcome from the scene
// itself. Every test calls PlaceGame first and goes through hud afterwards. Panels that exist from
// the start are judged by their active flag, those made on request by counting the manager's
// children. Parse turns inline JSON into the templates such requests need.
class UIOverlayManagerTest : public halvick::test::HudTest {
 protected:

  // A bad parse is recorded with its message and returns null; the test itself runs on.
  static std::shared_ptr<const engine::Template> Parse(const char* json) {
    std::string error;
    auto made = engine::Template::Parse(json, "Overlay.json", error);
    EXPECT_NE(made, nullptr) << error;
    return made;
  }

  template <class T>
  int ChildrenWith() const {
    int count = 0;
    // Adds 1 or 0 per child. Only direct children count, so a panel nested deeper would be missed.
    for (const auto& child : hud.overlays->gameObject()->children()) count += child->GetComponent<T>() != nullptr;
    return count;
  }
};

TEST_F(UIOverlayManagerTest, PanelsStartHiddenAndFollowTheGame) {
  PlaceGame(1);
  EXPECT_FALSE(hud.finishPanel->gameObject()->activeSelf());
  EXPECT_FALSE(hud.loadingPanel->gameObject()->activeSelf());
  hud.overlays->LoadingPanel(true);
  EXPECT_TRUE(hud.loadingPanel->gameObject()->activeSelf());
  hud.overlays->ShowFinishPanel(true, 12, 3);
  EXPECT_TRUE(hud.finishPanel->gameObject()->activeSelf());
  // The label shows the product of the two numbers: 12 x 3 = 36.
  EXPECT_EQ(hud.finishCoinText->text(), "36");
  hud.overlays->HideFinishPanel();
  EXPECT_FALSE(hud.finishPanel->gameObject()->activeSelf());
}

TEST_F(UIOverlayManagerTest, EachRequestMakesANewPanelOrDialog) {
  PlaceGame(6);
  hud.overlays->giftPanelPrefab = Parse(R"({"name": "GiftPanel", "components": [{"type": "UIGiftPanel"}]})");
  hud.overlays->settingDialogPrefab = Parse(R"({"name": "SettingDialog", "components": [{"type": "UISetting"}]})");
  hud.overlays->ShowGiftPanel();
  // The first panel is still there; a manager that reused it would leave the count at 1.
  hud.overlays->ShowGiftPanel();
  EXPECT_EQ(ChildrenWith<UIGiftPanel>(), 2);
  hud.overlays->ShowSettingDialog();
  EXPECT_EQ(ChildrenWith<UISetting>(), 1);
}

TEST_F(UIOverlayManagerTest, SettingButtonOpensTheDialog) {
  PlaceGame(1);
  hud.overlays->settingDialogPrefab = Parse(R"({"name": "SettingDialog", "components": [{"type": "UISetting"}]})");
  hud.settingButton->GetComponent<engine::Button>()->Press();  // a click
  EXPECT_EQ(ChildrenWith<UISetting>(), 1);
}

TEST_F(UIOverlayManagerTest, WithoutTemplatesNothingIsMade) {
  PlaceGame(1);
  // Compared with the count before, not with zero, as the manager may have other children.
  const size_t before = hud.overlays->gameObject()->children().size();
  hud.overlays->ShowGiftPanel();
  hud.overlays->ShowSettingDialog();
  EXPECT_EQ(hud.overlays->gameObject()->children().size(), before);
}

}  // namespace
