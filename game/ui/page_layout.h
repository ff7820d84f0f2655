// A horizontally paged grid of shop item cells over the engine's paged scroll
// view, with one page dot per page. Built once, lazily, by GenerateUI; then
// the shop selects, unselects and unlocks cells by item index.
//
// Ownership: pages, cells and dots are objects under `content` and
// `pagination`; uiItemList holds weak references to the cells.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/image/sprite.h"
#include "engine/resource/template_ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/rect_transform.h"
#include "game/data/item_info.h"
#include "game/ui/ui_item.h"

class PageLayout : public engine::Component {
 public:
  // Set in the scene.
  engine::TemplateRef pagePrefab;            // one page: lays out its cells
  engine::TemplateRef itemPrefab;            // one cell, with a UIItem
  engine::TemplateRef itemPaginationPrefab;  // one page dot
  engine::Ref<engine::RectTransform> content;     // the scroll view's content; pages go under it
  engine::Ref<engine::RectTransform> pagination;  // parent of the dots
  float paginationSpacing = 50.0f;                // between neighbouring dots
  int32_t itemPerPage = 6;                        // at least 1
  engine::SpritePtr normalSprite;                 // background of an unselected cell
  engine::SpritePtr selectedSprite;               // background of the selected cell
  std::vector<engine::Ref<UIItem>> uiItemList;    // the cells, by item index
  // The view on the same object unless set.
  engine::Ref<engine::PagedScrollView> scrollSnap;
  bool isGenerated = false;

  void Awake() override;

  bool IsGenerated() const { return isGenerated; }
  // The scroll view's page, from 0.
  int32_t CurrentPage() const;
  int32_t ItemPerPage() const { return itemPerPage; }

  // Builds the grid once: a second call on a built grid does nothing.
  // `activeIdx` is the selected item (-1: none); `OnItemChange(i)` runs when
  // cell i is clicked.
  void GenerateUI(const std::vector<ItemInfo>& items, int32_t activeIdx, std::function<void(int32_t)> OnItemChange);
  // Cell operations; an index out of range, or a grid not built, is ignored.
  void SelectItem(int32_t idx);
  void UnSelectItem(int32_t idx);
  // Shows the item's sprite, then makes the cell clickable.
  void UnlockItem(int32_t idx, engine::SpritePtr sprite);

 private:
  UIItem* Cell(int32_t idx) const;
};
