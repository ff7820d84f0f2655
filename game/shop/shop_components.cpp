/*
 * Tells the component registry how to build the shop's types from content, with the members each
 * one reads. The widgets of the paged grid are registered here as well, since the shop screen is
 * assembled from them.
 */
#include "game/shop/shop_components.h"

#include "engine/resource/component_registry.h"
#include "engine/resource/field_traits.h"
#include "engine/resource/member_fields.h"
#include "game/shop/character_spawner.h"
#include "game/shop/ui_shop.h"
#include "game/ui/page_layout.h"
#include "game/ui/tab_group.h"
#include "game/ui/ui_item.h"

using engine::ComponentRegistry;
using engine::FieldReader;

void RegisterShopComponents() {
  ENGINE_REGISTER_COMPONENT(UIItem, icon, button, background);
  ComponentRegistry::Register<PageLayout>("PageLayout", [](FieldReader& r, PageLayout& c) {
    ENGINE_READ_MEMBERS(r, c, pagePrefab, itemPrefab, itemPaginationPrefab, content, pagination, paginationSpacing,
                        itemPerPage, normalSprite, selectedSprite, scrollSnap);
    // The range is checked only after the members were read without failure. A page size of 0
    // fails the load under the field's own name, and 1 is the smallest accepted, so a page has
    // room for at least one item.
    if (!r.failed() && c.itemPerPage < 1) r.FailAt("itemPerPage", "must be at least 1");
  });
  ENGINE_REGISTER_COMPONENT(TabGroup, normalSprite, activeSprite, tabTitle, tabHeader, tabContent);
  ENGINE_REGISTER_COMPONENT(UIShop, coinText, tabGroup, cubePage, characterPage, unlockButton, coinRewardButton,
                            rewardText, closeButton, priceText);
  ENGINE_REGISTER_COMPONENT(CharacterSpawner, characterPoint, cubePoint, currentCharacter, currentCube);
}
