// The paged item grid, its cells and the tab group, built from the shipped
// grid templates (content/UI/ShopPage, ShopItem, ShopPageDot) on a test canvas.
#include "game/ui/page_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/resource/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_image.h"
#include "game/art/art_resources.h"
#include "game/data/item_info.h"
#include "game/game_bootstrap.h"
#include "game/ui/tab_group.h"
#include "game/ui/ui_item.h"
#include "tests/support/ui_fixture.h"

namespace {

// Builds `count` items, of which the first `unlocked` are unlocked, so by default just item 0 is.
// Sprite paths repeat every 12 items: item 12 takes Cube_0 again.
std::vector<ItemInfo> Items(int count, int unlocked = 1) {
  std::vector<ItemInfo> items;
  for (int i = 0; i < count; ++i) {
    items.emplace_back("item" + std::to_string(i), "Sprite/Shop/Cube_" + std::to_string(i % 12), "Cube/Cube",
                       "Material/Cube_0", engine::Color::White(), i < unlocked);
  }
  return items;
}

class PageLayoutTest : public testing_support::UiTest {
 protected:
  // The old content directory is read before it is replaced, so that TearDown can put it back for
  // later tests. Components and art are registered before the templates load, and the grid has its
  // fields set before a test calls GenerateUI.
  void SetUp() override {
    UiTest::SetUp();
    previousContent_ = engine::Resources::contentDirectory();
    halvick::RegisterGameComponents();
    halvick::art::ProvideArtResources();
    engine::Resources::SetContentDirectory(HALVICK_CONTENT_DIR);

    // The swipe test puts its finger down at (800, 850), inside this box of x 40 to 1040 and y 600
    // to 1100. If the box moves, that swipe must move too.
    engine::RectTransform* viewport = Box("Viewport", {40, 600}, {1000, 500});
    viewport->gameObject()->AddComponent<engine::UiImage>()->SetColor({1, 1, 1, 0});
    viewport->gameObject()->AddComponent<engine::RectMask>();
    view = viewport->gameObject()->AddComponent<engine::PagedScrollView>();
    engine::RectTransform* content = Box("Content", {0, 0}, {0, 0}, viewport);
    // Not a child of the viewport, so the viewport's mask does not clip the dots.
    engine::RectTransform* dots = Box("Pagination", {540, 560}, {400, 40});
    // The view and the grid must be given the same content and dots objects: the grid fills them,
    // and the view counts the pages and colours the dots.
    view->SetContent(content);
    view->SetPagination(dots);
    grid = viewport->gameObject()->AddComponent<PageLayout>();
    grid->pagePrefab = engine::Resources::LoadTemplate("UI/ShopPage");
    grid->itemPrefab = engine::Resources::LoadTemplate("UI/ShopItem");
    grid->itemPaginationPrefab = engine::Resources::LoadTemplate("UI/ShopPageDot");
    grid->content = content;
    grid->pagination = dots;
    // The same sprite as the template's own background, so an unselected cell looks the same
    // whether or not it was selected before.
    grid->normalSprite = Sprite("Sprite/Shop/Cell");
    grid->selectedSprite = Sprite("Sprite/Shop/CellSelected");
  }
  void TearDown() override {
    engine::Resources::SetContentDirectory(previousContent_);
    UiTest::TearDown();
  }

  static engine::SpritePtr Sprite(const std::string& path) { return engine::Resources::Load<engine::Sprite>(path); }
  // Reads the dots in child order, so a dot placed in the wrong order fails the comparison as well
  // as a wrong position.
  std::vector<float> DotXs() const {
    std::vector<float> xs;
    engine::Transform* row = grid->pagination->transform();
    for (int k = 0; k < row->childCount(); ++k) {
      xs.push_back(row->GetChild(k)->GetComponent<engine::RectTransform>()->anchoredPosition().x);
    }
    return xs;
  }
  // The page must exist. GetChild takes it as an index, so callers check the number of pages
  // first.
  int CellsOnPage(int page) const { return grid->content->transform()->GetChild(page)->childCount(); }
  // `idx` counts through all pages, not within one. The rectangle is valid once a frame has laid
  // out the cells, so tests call Step between GenerateUI and this.
  glm::vec2 CellCentre(int idx) const { return grid->uiItemList[static_cast<size_t>(idx)]->GetComponent<engine::RectTransform>()->canvasRect().center(); }

  engine::PagedScrollView* view = nullptr;
  PageLayout* grid = nullptr;
  std::vector<int> clicks;

 private:
  std::filesystem::path previousContent_;
};

// A page holds six cells, so 13 items make pages of 6, 6 and 1. Dots stand 50 apart, and the
// expected rows fit a first dot at 25 - 50 * (n / 2) in whole-number division: three dots start at
// 25 - 50 = -25, two also at -25, and a single dot at 25.
TEST_F(PageLayoutTest, PagesAndDotsFollowTheItemCount) {
  struct Case {
    int items;
    std::vector<int> cellsPerPage;
    std::vector<float> dots;
  };
  const Case cases[] = {
      {13, {6, 6, 1}, {-25.0f, 25.0f, 75.0f}},
      {12, {6, 6}, {-25.0f, 25.0f}},
      {1, {1}, {25.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " items");
    // Made anew for each case, so a warning is counted against the case that logged it.
    engine::LogCapture log;
    // GenerateUI leaves an already generated grid alone, as the next test shows, so the pages and
    // dots of the previous case have to go first. Counting down keeps the remaining indexes valid
    // even if a child is removed at once.
    for (int k = grid->content->transform()->childCount() - 1; k >= 0; --k) {
      engine::Destroy(grid->content->transform()->GetChild(k)->gameObject());
    }
    for (int k = grid->pagination->transform()->childCount() - 1; k >= 0; --k) {
      engine::Destroy(grid->pagination->transform()->GetChild(k)->gameObject());
    }
    // Runs a frame so that the destroyed pages and dots are gone before the new ones are counted.
    Step();
    grid->GenerateUI(Items(c.items), 0, [](int32_t) {});
    // Fatal on a mismatch, because the loop below indexes the pages by the expected count.
    ASSERT_EQ(grid->content->transform()->childCount(), static_cast<int>(c.cellsPerPage.size()));
    for (size_t p = 0; p < c.cellsPerPage.size(); ++p) EXPECT_EQ(CellsOnPage(static_cast<int>(p)), c.cellsPerPage[p]);
    EXPECT_EQ(DotXs(), c.dots);
    EXPECT_EQ(view->PageCount(), static_cast<int>(c.dots.size()));
    EXPECT_TRUE(view->PaginationMatches());
    EXPECT_EQ(grid->uiItemList.size(), static_cast<size_t>(c.items));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  }
}

TEST_F(PageLayoutTest, ASecondGenerateChangesNothing) {
  // Thirteen items give three pages, while the second call's four would give one. A second build
  // would therefore show up in the counts below.
  grid->GenerateUI(Items(13), 2, [](int32_t) {});
  // A copy of the references, so the later comparison proves that the cells are the same objects
  // and not merely equal in number.
  const std::vector<engine::Ref<UIItem>> cells = grid->uiItemList;
  grid->GenerateUI(Items(4, 4), 0, [](int32_t) {});
  EXPECT_TRUE(grid->IsGenerated());
  EXPECT_EQ(grid->content->transform()->childCount(), 3);
  EXPECT_EQ(grid->pagination->transform()->childCount(), 3);
  EXPECT_EQ(grid->uiItemList, cells);
  // Cell 2 was the first call's active index, and the second call's 0 did not move the selection.
  // Item 2 is still locked here, so a cell can be shown as selected without being unlocked.
  EXPECT_EQ(cells[2]->background->sprite(), grid->selectedSprite);
}

TEST_F(PageLayoutTest, CellsShowTheSelectionAndNoActiveIndexSelectsNone) {
  grid->GenerateUI(Items(8, 8), -1, [](int32_t) {});
  const engine::SpritePtr templateBackground = Sprite("Sprite/Shop/Cell");
  for (const auto& cell : grid->uiItemList) EXPECT_EQ(cell->background->sprite(), templateBackground);
  grid->SelectItem(3);
  EXPECT_EQ(grid->uiItemList[3]->background->sprite(), grid->selectedSprite);
  grid->UnSelectItem(3);
  EXPECT_EQ(grid->uiItemList[3]->background->sprite(), grid->normalSprite);
  // Eight cells make 0 to 7 valid, so these are one below the range, the first past its end and
  // one far beyond.
  for (int idx : {-1, 8, 1000}) {  // ignored, not a crash
    grid->SelectItem(idx);
    grid->UnSelectItem(idx);
    grid->UnlockItem(idx, Sprite("Sprite/Shop/Cube_1"));
  }
}

TEST_F(PageLayoutTest, ALockedCellCannotBeTappedUntilUnlocked) {
  grid->GenerateUI(Items(6, 1), 0, [this](int32_t i) { clicks.push_back(i); });
  Step();  // laid out
  EXPECT_EQ(grid->uiItemList[1]->icon->sprite(), Sprite("Sprite/Shop/Locked"));  // the template's padlock
  EXPECT_EQ(grid->uiItemList[0]->icon->sprite(), Sprite("Sprite/Shop/Cube_0"));
  // The locked cell is tapped first, so a tap that got through would appear before the 0 in
  // `clicks`.
  Tap(CellCentre(1));
  Tap(CellCentre(0));
  EXPECT_EQ(clicks, std::vector<int>{0});

  // Unlocking does two things, both checked here: it replaces the padlock with the given sprite
  // and lets taps reach the callback with the cell's index.
  grid->UnlockItem(1, Sprite("Sprite/Shop/Cube_1"));
  EXPECT_EQ(grid->uiItemList[1]->icon->sprite(), Sprite("Sprite/Shop/Cube_1"));
  Tap(CellCentre(1));
  EXPECT_EQ(clicks, (std::vector<int>{0, 1}));
}

TEST_F(PageLayoutTest, ASwipeTurnsThePageAndHighlightsItsDot) {
  grid->GenerateUI(Items(13), 0, [](int32_t) {});
  Step();
  std::vector<int> pages;
  // Added after GenerateUI and the first frame, so the list holds just the page changes caused by
  // the swipe.
  view->onPageChanged.AddListener([&](int page) { pages.push_back(page); });
  const glm::vec2 from{800, 850};
  fingers.Press(0, Px(from));
  Step();
  // Drags left by 60 units a frame, from x 800 to 500, with a frame after each move so that the
  // view sees a moving finger and not one jump.
  for (int k = 1; k <= 5; ++k) {
    fingers.MoveTo(0, Px(from - glm::vec2(60.0f * static_cast<float>(k), 0)));
    Step();
  }
  fingers.Release(0, Px(from - glm::vec2(300, 0)));
  // Gives the view a second to settle on the page. Pages count from zero, so the one change
  // reported is to page 1.
  engine().StepSeconds(1.0);
  EXPECT_EQ(grid->CurrentPage(), 1);
  EXPECT_EQ(pages, std::vector<int>{1});
  engine::Transform* dots = grid->pagination->transform();
  EXPECT_EQ(dots->GetChild(1)->GetComponent<engine::UiImage>()->color(), view->activeDotColor);
  EXPECT_EQ(dots->GetChild(0)->GetComponent<engine::UiImage>()->color(), view->inactiveDotColor);
}

// [SECTION] Tabs

class TabGroupTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::RectTransform* holder = Box("Tabs", {0, 0}, {1080, 1920});
    titles = Box("Titles", {0, 1600}, {1080, 200}, holder);
    header = Box("Header", {0, 1400}, {1080, 150}, holder);
    content = Box("Content", {0, 0}, {1080, 1300}, holder);
    // Title, tab and page belong together by child index, so the three must be added in the same
    // order. Just index 0 starts active, matching the group's first tab.
    for (int k = 0; k < 2; ++k) {
      Box("Title " + std::to_string(k), {0, 0}, {1080, 200}, titles)->gameObject()->SetActive(k == 0);
      // Tab 0 spans x 100 to 500 and tab 1 spans 600 to 1000, so a tap on one centre cannot hit
      // the other.
      engine::RectTransform* tab = Box("Tab " + std::to_string(k), {100.0f + 500.0f * static_cast<float>(k), 0}, {400, 150}, header);
      tab->gameObject()->AddComponent<engine::UiImage>();
      tab->gameObject()->AddComponent<engine::Button>();
      Box("Page " + std::to_string(k), {0, 0}, {1080, 1300}, content)->gameObject()->SetActive(k == 0);
    }
    group = holder->gameObject()->AddComponent<TabGroup>();
    group->normalSprite = engine::MakeSprite("normal", engine::Image(4, 4));
    group->activeSprite = engine::MakeSprite("active", engine::Image(4, 4));
    group->tabTitle = titles;
    group->tabHeader = header;
    group->tabContent = content;
    // Reads the current tab inside the callback, so `seen` also proves that the group has updated
    // its index before it raises the event.
    group->onTabChange.AddListener([this] { seen.push_back(group->CurrentTab()); });
  }
  glm::vec2 TabCentre(int k) const {
    return header->transform()->GetChild(k)->GetComponent<engine::RectTransform>()->canvasRect().center();
  }
  // Looks at the object's own active flag and ignores its parents.
  bool Shown(engine::RectTransform* parent, int k) const { return parent->transform()->GetChild(k)->gameObject()->activeSelf(); }
  const engine::SpritePtr& HeaderSprite(int k) const {
    return header->transform()->GetChild(k)->GetComponent<engine::UiImage>()->sprite();
  }

  engine::RectTransform* titles = nullptr;
  engine::RectTransform* header = nullptr;
  engine::RectTransform* content = nullptr;
  TabGroup* group = nullptr;
  std::vector<int> seen;
};

TEST_F(TabGroupTest, TappingATabSwitchesTitleContentAndHeaderOnce) {
  Step();
  Tap(TabCentre(0));  // the active tab: no event
  EXPECT_TRUE(seen.empty());
  Tap(TabCentre(1));
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(group->CurrentTab(), 1);
  EXPECT_FALSE(Shown(titles, 0));
  EXPECT_TRUE(Shown(titles, 1));
  EXPECT_FALSE(Shown(content, 0));
  EXPECT_TRUE(Shown(content, 1));
  EXPECT_EQ(HeaderSprite(0), group->normalSprite);
  EXPECT_EQ(HeaderSprite(1), group->activeSprite);
  // Tab 1 is already active, so this tap adds nothing and the list ends as 1, 0 and not 1, 1, 0.
  Tap(TabCentre(1));
  Tap(TabCentre(0));
  EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

TEST_F(TabGroupTest, AHeaderAndContentMismatchLeavesTheTabsDead) {
  // Makes three pages against two tabs. It must be added before the first Step, the frame in which
  // the group compares the two counts.
  Box("Extra Page", {0, 0}, {10, 10}, content);
  engine::LogCapture log;
  Step();
  // Fatal on a mismatch, since the next line reads the first message and needs one to exist.
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(log.Messages().front().text, "Child number of tab header and tab content not match!");
  Tap(TabCentre(1));
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(group->CurrentTab(), 0);
}

}  // namespace
