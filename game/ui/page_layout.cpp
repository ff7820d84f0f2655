/*
 * Builds a paged grid of item cells, then restyles single cells by item index. GenerateUI starts a
 * page and its dot whenever the previous page is full, registers the page with the scroll view and
 * fills uiItemList in item order. SelectItem, UnSelectItem and UnlockItem then reach their cell
 * through Cell, which gives nullptr for whatever was not built, so calls made before GenerateUI
 * change nothing.
 */
#include "game/ui/page_layout.h"

#include <utility>

#include "engine/resource/instantiate.h"
#include "engine/resource/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

void PageLayout::Awake() {
  if (scrollSnap == nullptr) scrollSnap = GetComponent<engine::PagedScrollView>();
}

int32_t PageLayout::CurrentPage() const {
  const engine::PagedScrollView* view = scrollSnap.get();
  return view != nullptr ? view->CurrentPage() : 0;
}

void PageLayout::GenerateUI(const std::vector<ItemInfo>& items, int32_t activeIdx,
                            std::function<void(int32_t)> OnItemChange) {
  engine::RectTransform* pages = content.get();
  // The guard is the child count, not isGenerated: content that already has children is left
  // alone, while an empty list adds none and so lets a later call build the grid.
  if (pages == nullptr || pages->transform()->childCount() > 0) return;
  // At least 1, since the page count and the page breaks divide by it.
  const int32_t perPage = itemPerPage < 1 ? 1 : itemPerPage;
  const int32_t n = static_cast<int32_t>(items.size());
  uiItemList.assign(items.size(), nullptr);
  if (n > 0) {
    // Rounds up: 13 items at 6 per page give 2 + 1 = 3 pages.
    const int32_t pageCount = n / perPage + (n % perPage != 0 ? 1 : 0);
    // The first dot's x: 4 pages spaced 50 apart start at 50 * (0.5 - 2) = -75 and end at 75.
    float dotX = paginationSpacing * (0.5f - static_cast<float>(pageCount / 2));
    // One callback shared by the cells' click listeners, which outlive this call.
    auto onItemChange = std::make_shared<std::function<void(int32_t)>>(std::move(OnItemChange));
    engine::Transform* page = nullptr;
    int32_t pageIndex = 0;
    for (int32_t i = 0; i < n; ++i) {
      if (i % perPage == 0) {
        engine::GameObject* made = engine::Instantiate(pagePrefab, pages->transform());
        page = made != nullptr ? made->transform() : nullptr;
        if (engine::RectTransform* dots = pagination.get()) {
          if (engine::GameObject* dot = engine::Instantiate(itemPaginationPrefab, dots->transform())) {
            if (auto* rt = dot->GetComponent<engine::RectTransform>()) {
              rt->SetAnchoredPosition({dotX, rt->anchoredPosition().y});
            }
          }
        }
        dotX += paginationSpacing;
        // The dot is made before its page is registered, so the view always
        // counts as many dots as pages.
        engine::PagedScrollView* view = scrollSnap.get();
        if (view != nullptr && made != nullptr) view->AddPage(pageIndex, made->GetComponent<engine::RectTransform>());
        ++pageIndex;
      }
      engine::GameObject* cellObject = page != nullptr ? engine::Instantiate(itemPrefab, page) : nullptr;
      UIItem* cell = cellObject != nullptr ? cellObject->GetComponentInChildren<UIItem>(true) : nullptr;
      // The slot stays null, so later calls for this index are ignored and the other indexes still
      // match their items.
      if (cell == nullptr) continue;
      const ItemInfo& item = items[static_cast<size_t>(i)];
      if (item.Unlocked()) {
        cell->Icon(engine::Resources::Load<engine::Sprite>(item.Sprite()));
        cell->Unlock(true);
      } else {
        cell->Unlock(false);
      }
      if (i == activeIdx) cell->Background(selectedSprite);
      // Locked cells get the listener too, so UnlockItem has nothing left to wire.
      cell->SetClickListenner([onItemChange, i] {
        if (*onItemChange) (*onItemChange)(i);
      });
      uiItemList[static_cast<size_t>(i)] = cell;
    }
  }
  isGenerated = true;
}

UIItem* PageLayout::Cell(int32_t idx) const {
  if (idx < 0 || static_cast<size_t>(idx) >= uiItemList.size()) return nullptr;
  return uiItemList[static_cast<size_t>(idx)].get();
}

void PageLayout::SelectItem(int32_t idx) {
  if (UIItem* cell = Cell(idx)) cell->Background(selectedSprite);
}

void PageLayout::UnSelectItem(int32_t idx) {
  if (UIItem* cell = Cell(idx)) cell->Background(normalSprite);
}

void PageLayout::UnlockItem(int32_t idx, engine::SpritePtr sprite) {
  if (UIItem* cell = Cell(idx)) {
    cell->Icon(std::move(sprite));
    cell->Unlock(true);
  }
}
