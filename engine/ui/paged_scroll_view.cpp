/*
 * Slides a row of pages under one content rectangle, placing that rectangle at minus scroll_.
 * GoToPage, the end of a drag and the loss of pages all pass a new page to SetCurrent, while
 * LateUpdate later eases scroll_ towards current_ * pitch_. pitch_ is the width the pages were
 * last placed for; setting it to 0 marks the placement stale, so the next LateUpdate with a usable
 * width arranges again. While dragging_ is set, that easing pauses and leaves scroll_ to the
 * finger.
 */
#include "engine/ui/paged_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace engine {

void PagedScrollView::SetContent(RectTransform* content) {
  content_ = content;
  if (content != nullptr) {
    content->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    content->SetSizeDelta({0.0f, 0.0f});
  }
  Arrange();
}

void PagedScrollView::AddPage(int index, RectTransform* page) {
  RectTransform* content = content_.get();
  if (page == nullptr || content == nullptr) {
    Log::Error("PagedScrollView on " + gameObject()->name() +
               ": AddPage needs a page and a content object (SetContent); page not added");
    return;
  }
  ForgetDestroyedPages();
  // Dropping an earlier entry of the same page turns a repeated AddPage into a move. The index is
  // clamped only afterwards: with three pages, adding one of them again at 3 leaves two entries
  // and inserts at 2.
  std::erase(pages_, Ref<RectTransform>(page));
  index = std::clamp(index, 0, PageCount());
  if (page->transform()->parent() != content->transform()) page->transform()->SetParent(content->transform(), false);
  pages_.insert(pages_.begin() + index, Ref<RectTransform>(page));
  pitch_ = 0.0f;  // arrange anew
  Arrange();
  UpdateDots();
  if (!PaginationMatches()) {
    Log::Warning("PagedScrollView on " + gameObject()->name() + ": " +
                 std::to_string(pagination()->transform()->childCount()) + " page dots for " +
                 std::to_string(PageCount()) + " pages");
  }
}

bool PagedScrollView::PaginationMatches() const {
  RectTransform* dots = pagination_.get();
  return dots == nullptr || dots->transform()->childCount() == PageCount();
}

void PagedScrollView::GoToPage(int page, bool animated) {
  if (pages_.empty()) return;
  SetCurrent(std::clamp(page, 0, PageCount() - 1));
  if (!animated) {
    scroll_ = static_cast<float>(current_) * PageWidth();
    ApplyScroll();
  }
}

float PagedScrollView::PageWidth() {
  RectTransform* own = GetComponent<RectTransform>();
  if (own == nullptr) return 0.0f;
  // A view made this frame has not been laid out yet.
  if (own->rect().width() <= 0.0f) UiSystem::Current().Refresh();
  return own->rect().width();
}

void PagedScrollView::Arrange() {
  float width = PageWidth();
  RectTransform* own = GetComponent<RectTransform>();
  if (width <= 0.0f || own == nullptr) return;
  pitch_ = width;
  glm::vec2 size = own->rect().size();
  for (size_t k = 0; k < pages_.size(); ++k) {
    RectTransform* page = pages_[k].get();
    if (page == nullptr) continue;
    page->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    page->SetPivot({0.5f, 0.5f});
    page->SetSizeDelta(size);
    // The pivot is the page's centre, measured from the content's left edge: at width 800, page 2
    // is centred at 2000 and starts at 1600, which is 2 * pitch_.
    page->SetAnchoredPosition({(static_cast<float>(k) + 0.5f) * width, 0.0f});
  }
  if (!dragging_) scroll_ = static_cast<float>(current_) * width;
  ApplyScroll();
}

void PagedScrollView::ForgetDestroyedPages() {
  size_t before = pages_.size();
  std::erase_if(pages_, [](const Ref<RectTransform>& p) { return p == nullptr; });
  if (pages_.size() == before) return;
  pitch_ = 0.0f;
  if (current_ >= PageCount()) SetCurrent(std::max(0, PageCount() - 1));
}

// The index and the dots are updated before the event, so a listener that asks for CurrentPage
// gets the new page. Passing the current page again raises nothing.
void PagedScrollView::SetCurrent(int page) {
  if (page == current_) return;
  current_ = page;
  UpdateDots();
  onPageChanged.Invoke(current_);
}

void PagedScrollView::ApplyScroll() {
  if (RectTransform* content = content_.get()) content->SetAnchoredPosition({-scroll_, 0.0f});
}

void PagedScrollView::UpdateDots() {
  RectTransform* dots = pagination_.get();
  if (!highlightDots || dots == nullptr) return;
  Transform* row = dots->transform();
  for (int k = 0; k < row->childCount(); ++k) {
    if (auto* image = row->GetChild(k)->GetComponent<UiImage>()) {
      image->SetColor(k == current_ ? activeDotColor : inactiveDotColor);
    }
  }
}

void PagedScrollView::OnBeginDrag(const PointerEvent& /*event*/) {
  dragging_ = true;
  dragStartScroll_ = scroll_;
  dragStartPage_ = current_;
}

void PagedScrollView::OnDrag(const PointerEvent& event) {
  if (!dragging_ || pages_.empty()) return;
  // A little give past the first and the last page.
  float slack = pitch_ * 0.25f;
  float last = static_cast<float>(PageCount() - 1) * pitch_;
  // A finger moving left has a negative delta, which raises scroll_ and brings in later pages.
  // Three pages of 800 allow -200 to 1800.
  scroll_ = std::clamp(scroll_ - event.canvasDelta.x, -slack, last + slack);
  ApplyScroll();
}

void PagedScrollView::OnEndDrag(const PointerEvent& /*event*/) {
  if (!dragging_) return;
  dragging_ = false;
  if (pages_.empty() || pitch_ <= 0.0f) return;
  int target = static_cast<int>(std::lround(scroll_ / pitch_));
  float moved = scroll_ - dragStartScroll_;
  // A short swipe still turns one page: from page 1 at 800, a drag to 900 rounds back to 1 but
  // moved 100, past the default 80, so the target becomes 2. A drag to 1300 already rounds to 2
  // and gets no extra step.
  if (target == dragStartPage_ && std::abs(moved) >= swipeDistance) target += moved > 0.0f ? 1 : -1;
  SetCurrent(std::clamp(target, 0, PageCount() - 1));
}

void PagedScrollView::LateUpdate() {
  ForgetDestroyedPages();
  if (pages_.empty()) return;
  float width = PageWidth();
  if (width > 0.0f && width != pitch_) Arrange();
  if (dragging_ || pitch_ <= 0.0f) return;
  float goal = static_cast<float>(current_) * pitch_;
  if (scroll_ == goal) return;
  // The exponential makes the speed independent of the frame rate: at snapSpeed 12 a frame of 1/60
  // s closes about 18% of the gap, and two half-length frames close the same share.
  float step = 1.0f - std::exp(-snapSpeed * Time::UnscaledDeltaTime());
  scroll_ += (goal - scroll_) * step;
  // Easing only approaches the goal, so the last half unit is jumped. The equality test above then
  // ends the work, and the content's version stops rising.
  if (std::abs(goal - scroll_) < 0.5f) scroll_ = goal;
  ApplyScroll();
}

}  // namespace engine
