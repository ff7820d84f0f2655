#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_image.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::PagedScrollView;
using engine::RectTransform;
using testing_support::UiTest;

// A viewport of 1000 x 1000 canvas units at (40, 400), its content, and a row
// of page dots; pages hold one button each.
class PagedScrollViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RectTransform* viewport = Box("viewport", {40, 400}, {1000, 1000});
    viewport->gameObject()->AddComponent<engine::UiImage>();
    viewport->gameObject()->AddComponent<engine::RectMask>();
    view = viewport->gameObject()->AddComponent<PagedScrollView>();
    view->SetContent(engine::CreateUiObject("content", viewport));
    dots = Box("dots", {0, 200}, {1080, 50});
    view->SetPagination(dots);
    view->onPageChanged.AddListener([this](int page) { changes.push_back(page); });
    for (int k = 0; k < 3; ++k) AddPage(k);
  }

  // Makes a dot and then registers the page, as a page grid does.
  RectTransform* AddPage(int index) {
    engine::CreateUiObject("dot", dots)->gameObject()->AddComponent<engine::UiImage>();
    RectTransform* page = engine::CreateUiObject("page", root);
    RectTransform* cell = engine::CreateUiObject("cell", page);  // 100 x 100 at the page centre
    cell->gameObject()->AddComponent<engine::UiImage>();
    cell->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
    view->AddPage(index, page);
    return page;
  }

  // A finger pressed at a canvas point, moved by dx in a few frames, lifted.
  void Swipe(glm::vec2 from, float dx) {
    fingers.Press(0, Px(from));
    Step();
    for (int i = 1; i <= 4; ++i) {
      fingers.MoveTo(0, Px(from + glm::vec2(dx * float(i) / 4, 0)));
      Step();
    }
    fingers.Release(0, Px(from + glm::vec2(dx, 0)));
    Step();
  }

  float PageLeft(int k) const { return view->content()->transform()->GetChild(k)->GetComponent<RectTransform>()->canvasRect().min.x; }

  PagedScrollView* view = nullptr;
  RectTransform* dots = nullptr;
  std::vector<int> changes;
  int clicks = 0;
};

TEST_F(PagedScrollViewTest, SnapsAfterADragAndReportsPageChanges) {
  struct Case {
    const char* name;
    float dx;  // finger movement, canvas units
    int page;  // page after the snap
  };
  const Case cases[] = {
      {"short drag falls back", -60.0f, 0},
      {"swipe turns one page", -300.0f, 1},
      {"long drag goes to the nearest page", -1400.0f, 2},
      {"drag past the last page stays on it", -900.0f, 2},
      {"swipe back", 200.0f, 1},
  };
  Step();
  ASSERT_EQ(view->PageCount(), 3);
  EXPECT_FLOAT_EQ(PageLeft(1), 1040.0f);  // one viewport width apart
  for (const Case& c : cases) {
    Swipe({800, 700}, c.dx);
    Step(90);  // snapping settles
    EXPECT_EQ(view->CurrentPage(), c.page) << c.name;
    EXPECT_NEAR(PageLeft(c.page), 40.0f, 0.01f) << c.name;
  }
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(clicks, 0);  // the drags started on cells in some frames but never clicked
  EXPECT_EQ(dots->transform()->GetChild(1)->GetComponent<engine::UiImage>()->color(), view->activeDotColor);
}

TEST_F(PagedScrollViewTest, CellButtonsStillTakeTapsAndPagesOutsideTheViewportDoNot) {
  Step();
  Tap({540, 900});  // the cell of page 0
  EXPECT_EQ(clicks, 1);
  view->GoToPage(2, false);
  Step();
  Tap({540, 900});  // now the cell of page 2
  EXPECT_EQ(clicks, 2);
  // On a wide screen the canvas shows past its right edge, where page 0's
  // neighbour lies: the viewport's mask keeps it from catching touches.
  engine::Screen::SetSize(1280, 960);
  view->GoToPage(0, false);
  Step();
  Tap({1540, 900});
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(engine::UiEvents::IsPointerOverWidget(0));
  EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

TEST_F(PagedScrollViewTest, AddingAPageKeepsTheCurrentPageAndChecksTheDots) {
  view->GoToPage(1, false);
  RectTransform* first = AddPage(0);
  EXPECT_EQ(view->PageCount(), 4);
  EXPECT_EQ(view->CurrentPage(), 1);
  EXPECT_TRUE(view->PaginationMatches());
  Step();
  EXPECT_NEAR(first->canvasRect().min.x, -960.0f, 0.01f);  // page 1 shows: the new page 0 is left of it

  engine::LogCapture logs;
  view->AddPage(4, engine::CreateUiObject("page without a dot", root));
  EXPECT_FALSE(view->PaginationMatches());
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "4 page dots for 5 pages"), 1);
}

}  // namespace
