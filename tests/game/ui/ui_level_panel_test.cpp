// The main menu's level row for the current level: the page shown, the
// passed and current icons, label sizes and colours, and the bar.
#include "game/ui/ui_level_panel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/color.h"
#include "tests/game/ui/hud_fixture.h"

namespace {

struct RowCase {
  int level;
  int first;    // the first level of the page
  int current;  // the current level's place on the page, 1 to 6
  float fill;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << "level " << c.level; }

class UILevelPanelRow : public halvick::test::HudTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(UILevelPanelRow, ShowsThePageOfTheCurrentLevel) {
  const RowCase& c = GetParam();
  PlaceGame(c.level);  // the build ends with the main menu
  ASSERT_TRUE(hud.levelPanel->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(hud.levelBar->fillAmount(), c.fill);
  for (int j = 0; j < UILevelPanel::NUMBER_PER_PAGE; ++j) {
    const int n = c.first + j;
    engine::Text* label = hud.levelTexts[static_cast<size_t>(j)];
    const engine::UiImage* icon = hud.levelIcons[static_cast<size_t>(j)];
    SCOPED_TRACE("icon " + std::to_string(j));
    EXPECT_EQ(label->text(), std::to_string(n));
    EXPECT_FLOAT_EQ(label->fontSize(), n >= 100 ? 42.0f : 48.0f);
    const bool reached = j + 1 <= c.current;
    EXPECT_EQ(label->color(), reached ? engine::Color::White() : engine::Color::Gray());
    const engine::SpritePtr& expected = j + 1 == c.current ? hud.currentSprite
                                        : j + 1 < c.current ? hud.activeSprite
                                                            : hud.normalSprite;
    EXPECT_EQ(icon->sprite(), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, UILevelPanelRow,
                         ::testing::Values(RowCase{1, 1, 1, 0.0f}, RowCase{3, 1, 3, 0.4f}, RowCase{6, 1, 6, 1.0f},
                                           RowCase{7, 7, 1, 0.0f}, RowCase{100, 97, 4, 0.6f}),
                         [](const ::testing::TestParamInfo<RowCase>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
