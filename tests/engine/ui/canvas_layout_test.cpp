/*
 * Lays out widgets on a canvas with a 1080 x 1920 reference and checks the result twice: as
 * rectangles in canvas units and as entries of the draw list in screen pixels. The canvas is
 * scaled by one factor to fit the screen and centred, so a pixel is the offset plus the canvas
 * coordinate times that factor. The fixture supplies the canvas, its root and the Box helper. Each
 * test changes widgets, calls Step and only then reads rectangles or the draw list; draw entries
 * follow the hierarchy, so tests find them by index.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::RectTransform;
using engine::UiRect;
using testing_support::UiTest;

using CanvasLayout = UiTest;

void ExpectRect(const UiRect& actual, UiRect expected, const std::string& what) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << what;
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << what;
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << what;
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << what;
}

struct Placement {
  const char* name;
  // Position is the offset of the pivot from the anchors, and size is added to the span between
  // them. For the top right corner: (1080, 1920) + (-20, -30) = (1060, 1890) is the pivot and so
  // the upper corner, and 200 x 100 less gives (860, 1790). The stretched one is 1080 - 100 = 980
  // wide, from 50 to 1030.
  glm::vec2 anchorMin, anchorMax, pivot, position, size;
  UiRect canvasRect;  // expected, canvas units
};

// Placements under the 1080 x 1920 reference rectangle.
const Placement kPlacements[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{440, 910}, {640, 1010}}},
    {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {{860, 1790}, {1060, 1890}}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {{50, 100}, {1030, 1820}}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 150}, {{0, 40}, {1080, 190}}},
};

TEST_F(CanvasLayout, AnchoredWidgetsOnPortraitAndWideScreens) {
  // Scale is the smaller of width / 1080 and height / 1920, and offset is half of what is left
  // over. For 1080 x 2400 that is a scale of 1 and (2400 - 1920) / 2 = 240 below the canvas.
  struct Screen {
    int width, height;
    float scale;
    glm::vec2 offset;
  };
  // 540 x 960 is exactly half the reference; 1280 x 960 fits by height and
  // leaves bars of 370 px left and right.
  for (Screen screen : {Screen{540, 960, 0.5f, {0, 0}}, Screen{1280, 960, 0.5f, {370, 0}},
                        Screen{1080, 2400, 1.0f, {0, 240}}}) {
    engine::Screen::SetSize(screen.width, screen.height);
    std::vector<RectTransform*> widgets;
    for (const Placement& p : kPlacements) {
      RectTransform* rt = engine::CreateUiObject(p.name, root);
      rt->SetAnchors(p.anchorMin, p.anchorMax);
      rt->SetPivot(p.pivot);
      rt->SetAnchoredPosition(p.position);
      rt->SetSizeDelta(p.size);
      rt->gameObject()->AddComponent<engine::UiImage>();
      widgets.push_back(rt);
    }
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), screen.scale);
    const auto& draws = engine::UiSystem::Current().DrawList();
    // Each widget has one image, so draws and widgets share an index. It is an assertion that
    // stops the test, as the loop below would otherwise index past the end of a short list.
    ASSERT_EQ(draws.size(), std::size(kPlacements));
    for (size_t i = 0; i < widgets.size(); ++i) {
      const Placement& p = kPlacements[i];
      std::string what = std::string(p.name) + " on " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
      ExpectRect(widgets[i]->canvasRect(), p.canvasRect, what);
      // The centre widget on 1280 x 960 starts at 370 + 440 * 0.5 = 590 and 910 * 0.5 = 455.
      UiRect pixels{screen.offset + p.canvasRect.min * screen.scale, screen.offset + p.canvasRect.max * screen.scale};
      ExpectRect(draws[i].rect, pixels, what + " (pixels)");
      // An exact comparison works because the scales are 0.5 and 1 and the offsets are whole, so
      // nothing is lost in either direction.
      EXPECT_EQ(canvas->ScreenToCanvas(canvas->CanvasToScreen(p.canvasRect.min)), p.canvasRect.min) << what;
    }
    // Clears the root for the next screen size. The Step after it is needed because destroyed
    // objects go at the end of a frame, and leftovers would upset the draw count.
    for (RectTransform* rt : widgets) engine::Destroy(rt->gameObject());
    Step();
  }
}

// On a wide screen the bars beside the canvas show no widget slid out of
// view, while an overlay over the whole canvas dims the whole screen.
TEST_F(CanvasLayout, BarsBesideTheCanvasShowOnlyWholeCanvasOverlays) {
  engine::Screen::SetSize(1280, 960);  // bars of 370 px left and right
  // Spans x from -400 to -100 in canvas units, which is 170 to 320 in pixels: on the screen, but
  // wholly within the left bar.
  RectTransform* slid = Box("slid off", {-400, 800}, {300, 200});
  slid->gameObject()->AddComponent<engine::UiImage>();
  RectTransform* dim = engine::CreateUiObject("dim", root);
  dim->SetAnchors({0, 0}, {1, 1});
  // With full-span anchors a zero size delta means exactly the canvas, which is what makes it
  // reach over the bars.
  dim->SetSizeDelta({0, 0});
  dim->gameObject()->AddComponent<engine::UiImage>()->SetColor({0, 0, 0, 0.5f});
  RectTransform* inset = engine::CreateUiObject("inset panel", root);
  inset->SetAnchors({0, 0}, {1, 1});
  // Leaves a margin of 8 units, or 4 px, on each side. So close to the full canvas, it must still
  // be kept out of the bars.
  inset->SetSizeDelta({-16, -16});
  inset->gameObject()->AddComponent<engine::UiImage>();
  Step();

  const auto& draws = engine::UiSystem::Current().DrawList();
  ASSERT_EQ(draws.size(), 3u);
  // The widget ends at 320 and the clip begins at 370, so the two do not meet and the width is not
  // positive.
  const UiRect clipped = draws[0].rect.Intersect(draws[0].clip);
  EXPECT_LE(clipped.width(), 0.0f) << "a widget wholly left of the canvas shows nothing";
  ExpectRect(draws[0].clip, {{370, 0}, {910, 960}}, "clip of a widget on the canvas");
  ExpectRect(draws[1].rect.Intersect(draws[1].clip), {{0, 0}, {1280, 960}}, "the overlay");
  ExpectRect(draws[2].rect.Intersect(draws[2].clip), {{374, 4}, {906, 956}}, "an inset panel");
  // A finger on the bar is over the overlay, as it would be on a phone.
  EXPECT_EQ(engine::UiSystem::Current().Raycast({40, 500}), dim->GetComponent<engine::UiImage>());
}

TEST_F(CanvasLayout, LocalScaleGrowsAWidgetAndItsChildrenAboutThePivot) {
  RectTransform* parent = engine::CreateUiObject("parent", root);
  parent->SetSizeDelta({200, 200});  // centred: (440, 860) - (640, 1060)
  RectTransform* child = engine::CreateUiObject("child", parent);
  child->SetAnchors({1, 1}, {1, 1});
  child->SetPivot({1, 1});
  child->SetSizeDelta({50, 50});
  Step();
  ExpectRect(child->canvasRect(), {{590, 1010}, {640, 1060}}, "unscaled");

  // Distances from the pivot at (540, 960) double: the child's lower corner at 590 is 50 away and
  // moves to 540 + 100 = 640.
  parent->transform()->SetLocalScale({2, 2, 1});
  Step();
  ExpectRect(parent->canvasRect(), {{340, 760}, {740, 1160}}, "parent scaled");
  ExpectRect(child->canvasRect(), {{640, 1060}, {740, 1160}}, "child under scaled parent");
  EXPECT_EQ(child->rect().size(), glm::vec2(50, 50));  // own rectangle stays unscaled

  parent->transform()->SetLocalScale({0, 0, 1});  // buttons start at zero before they grow
  Step();
  // The child's own scale is still 1; the zero of its parent alone brings it down to a point.
  EXPECT_EQ(child->canvasRect().size(), glm::vec2(0, 0));
}

TEST_F(CanvasLayout, DrawListFollowsHierarchyOrderWithGroupAlphaAndSkipsInactive) {
  RectTransform* panel = Box("panel", {0, 0}, {1080, 1920});
  panel->gameObject()->AddComponent<engine::UiImage>()->SetColor(engine::Color::Gray());
  panel->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  RectTransform* label = Box("label", {100, 100}, {300, 80}, panel);
  auto* text = label->gameObject()->AddComponent<engine::Text>();
  text->SetText("hello");
  text->SetFontSize(48);
  // Comes after the label among the panel's children, so the label keeps index 1 in the draw list
  // whether this one is active or not.
  RectTransform* hidden = Box("hidden", {0, 0}, {10, 10}, panel);
  hidden->gameObject()->AddComponent<engine::UiImage>();
  hidden->gameObject()->SetActive(false);
  Box("icon", {0, 0}, {10, 10})->gameObject()->AddComponent<engine::UiImage>();
  Step();

  const auto& draws = engine::UiSystem::Current().DrawList();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].kind, engine::UiDrawKind::Image);
  EXPECT_FLOAT_EQ(draws[0].color.r, 0.5f);
  // The image's own alpha of 1 times the group's 0.5. The label below is a child of the panel and
  // gets the same factor.
  EXPECT_FLOAT_EQ(draws[0].color.a, 0.5f);
  EXPECT_EQ(draws[1].kind, engine::UiDrawKind::Text);
  EXPECT_EQ(draws[1].text, "hello");
  EXPECT_FLOAT_EQ(draws[1].fontSize, 24.0f);  // canvas units to pixels
  EXPECT_EQ(draws[1].fit, engine::UiTextFit::Overflow);
  EXPECT_FLOAT_EQ(draws[1].color.a, 0.5f);
  EXPECT_FLOAT_EQ(draws[2].color.a, 1.0f);  // outside the group, drawn last (on top)

  hidden->gameObject()->SetActive(true);
  text->SetShrinkToFit(true);
  Step();
  // Switching the object back on adds its entry with no other change to the widgets' order.
  EXPECT_EQ(engine::UiSystem::Current().DrawList().size(), 4u);
  EXPECT_EQ(engine::UiSystem::Current().DrawList()[1].fit, engine::UiTextFit::ShrinkToWidth);
}

TEST_F(CanvasLayout, UnchangedAndRecolouredFramesAllocateNothing) {
  std::vector<engine::UiImage*> images;
  for (int i = 0; i < 50; ++i) {
    RectTransform* rt = Box(std::string("w").append(std::to_string(i)), {float(i) * 10, 0}, {10, 10});
    images.push_back(rt->gameObject()->AddComponent<engine::UiImage>());
    Box("label", {0, 0}, {10, 10}, rt)->gameObject()->AddComponent<engine::Text>()->SetText("a label");
  }
  Step(3);
  // Builds the list once before counting starts, so that storage it needs for the first time is
  // not charged to the frames below.
  engine::UiSystem::Current().DrawList();
  testing_support::AllocationWatch probe;
  Step(10);
  // The changes cover colour, scale and rotation, each on a different widget, and none of them may
  // cost an allocation.
  images[7]->SetColor(engine::Color::Gray());
  images[8]->transform()->SetLocalScale({1.1f, 1.1f, 1});
  images[9]->transform()->SetLocalEulerAngles({0, 40, 10});  // a spinning icon
  Step();
  // 50 images and 50 labels. This call comes before the count is read, so building the changed
  // list is measured as well.
  EXPECT_EQ(engine::UiSystem::Current().DrawList().size(), 100u);
  EXPECT_EQ(probe.Count(), 0u);
}

TEST_F(CanvasLayout, AGridLaysOutActiveChildrenInCentredRows) {
  RectTransform* page = Box("page", {100, 100}, {400, 400});
  auto* grid = page->gameObject()->AddComponent<engine::GridLayout>();
  grid->columns = 3;
  grid->cellSize = {100, 50};
  grid->spacing = {10, 10};
  std::vector<RectTransform*> cells;
  // Made at the origin with a size of 1 x 1, so both the place and the size checked below must
  // come from the grid.
  for (int k = 0; k < 8; ++k) cells.push_back(Box("cell " + std::to_string(k), {0, 0}, {1, 1}, page));
  cells[7]->gameObject()->SetActive(false);  // takes no place
  Step();
  // 7 cells: rows of 3, 3 and 1, 320 x 170 in all, centred on (300, 300).
  for (int k = 0; k < 7; ++k) {
    // The first row is the top one and y falls by 60 per row. Cell 6 is at column 0, row 2: (140,
    // 215). A short last row thus begins at the left column and is not centred by itself.
    const glm::vec2 min{140.0f + 110.0f * static_cast<float>(k % 3), 335.0f - 60.0f * static_cast<float>(k / 3)};
    ExpectRect(cells[static_cast<size_t>(k)]->canvasRect(), {min, min + glm::vec2(100, 50)}, "cell " + std::to_string(k));
  }
  Box("late cell", {0, 0}, {1, 1}, page);  // placed again when the count changes
  Step();
  // Child index 8 because the inactive cell still holds index 7 in the hierarchy. In the grid it
  // is the eighth active cell, at column 1 of row 2: 140 + 110 = 250 and 335 - 120 = 215.
  ExpectRect(page->transform()->GetChild(8)->GetComponent<RectTransform>()->canvasRect(), {{250, 215}, {350, 265}},
             "late cell");
}

}  // namespace
