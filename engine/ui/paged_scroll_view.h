// A horizontally paged scroll view: pages side by side under a content
// rectangle that a finger drags; after a drag the view snaps to the nearest
// page, or to the next one in the swipe's direction when the finger went far
// enough. A row of page dots, one per page, can show the current page.
//
// The view sits on the viewport object (give it a RectMask to clip the pages
// and a raycast-target image so swipes between cells are caught). Pages are
// sized to the viewport and placed one viewport width apart. The view owns no
// page: pages belong to the content object; the view holds weak references and
// forgets pages that were destroyed.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class RectTransform;

class PagedScrollView : public Component, public PointerHandler {
 public:
  // The moving parent of the pages; the view sets its anchors and position.
  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* content);
  // Parent of the page dots (optional): its k-th child is the dot of page k.
  RectTransform* pagination() const { return pagination_.get(); }
  void SetPagination(RectTransform* pagination) { pagination_ = pagination; UpdateDots(); }

  // Registers an existing page at an index (0 .. PageCount(); other indexes
  // are clamped): the page moves under the content, the pages are arranged
  // again and the view stays on its current page.
  void AddPage(int index, RectTransform* page);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // The page shown, or being snapped to; 0 without pages.
  int CurrentPage() const { return current_; }
  // Goes to a page (clamped), sliding there or at once.
  void GoToPage(int page, bool animated = true);
  // True when the pagination object has exactly one dot per page (or there
  // is no pagination object).
  bool PaginationMatches() const;

  // Raised with the new page when the current page changes.
  Event<PagedScrollView, int> onPageChanged;

  // Settings.
  float snapSpeed = 12.0f;      // 1/s: how fast the view closes the gap to its page
  float swipeDistance = 80.0f;  // canvas units a drag must cover to turn the page
  bool highlightDots = true;    // tint the dots' images with the two colours below
  Color activeDotColor = Color::White();
  Color inactiveDotColor{1.0f, 1.0f, 1.0f, 0.4f};

  bool HandlesPress() const override { return false; }
  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void LateUpdate() override;

 private:
  float PageWidth();
  void Arrange();
  void ForgetDestroyedPages();
  void SetCurrent(int page);
  void ApplyScroll();
  void UpdateDots();

  Ref<RectTransform> content_;
  Ref<RectTransform> pagination_;
  std::vector<Ref<RectTransform>> pages_;
  int current_ = 0;
  float pitch_ = 0.0f;   // page width the pages were arranged for
  float scroll_ = 0.0f;  // canvas units; page k shows at k * pitch
  bool dragging_ = false;
  float dragStartScroll_ = 0.0f;
  int dragStartPage_ = 0;
};

}  // namespace engine
