#include "game/shop/shop_components.h"

#include "engine/resource/component_registry.h"
#include "engine/resource/field_traits.h"
#include "game/shop/character_spawner.h"
#include "game/shop/ui_shop.h"
#include "game/ui/page_layout.h"
#include "game/ui/tab_group.h"
#include "game/ui/ui_item.h"

using engine::ComponentRegistry;
using engine::FieldReader;

void RegisterShopComponents() {
  ComponentRegistry::Register<UIItem>("UIItem", [](FieldReader& r, UIItem& c) {
    r.Field("icon", c.icon).Field("button", c.button).Field("background", c.background);
  });
  ComponentRegistry::Register<PageLayout>("PageLayout", [](FieldReader& r, PageLayout& c) {
    r.Field("pagePrefab", c.pagePrefab)
        .Field("itemPrefab", c.itemPrefab)
        .Field("itemPaginationPrefab", c.itemPaginationPrefab)
        .Field("content", c.content)
        .Field("pagination", c.pagination)
        .Field("paginationSpacing", c.paginationSpacing)
        .Field("itemPerPage", c.itemPerPage)
        .Field("normalSprite", c.normalSprite)
        .Field("selectedSprite", c.selectedSprite)
        .Field("scrollSnap", c.scrollSnap);
    if (!r.failed() && c.itemPerPage < 1) r.FailAt("itemPerPage", "must be at least 1");
  });
  ComponentRegistry::Register<TabGroup>("TabGroup", [](FieldReader& r, TabGroup& c) {
    r.Field("normalSprite", c.normalSprite)
        .Field("activeSprite", c.activeSprite)
        .Field("tabTitle", c.tabTitle)
        .Field("tabHeader", c.tabHeader)
        .Field("tabContent", c.tabContent);
  });
  ComponentRegistry::Register<UIShop>("UIShop", [](FieldReader& r, UIShop& c) {
    r.Field("coinText", c.coinText)
        .Field("tabGroup", c.tabGroup)
        .Field("cubePage", c.cubePage)
        .Field("characterPage", c.characterPage)
        .Field("unlockButton", c.unlockButton)
        .Field("coinRewardButton", c.coinRewardButton)
        .Field("rewardText", c.rewardText)
        .Field("closeButton", c.closeButton)
        .Field("priceText", c.priceText);
  });
  ComponentRegistry::Register<CharacterSpawner>("CharacterSpawner", [](FieldReader& r, CharacterSpawner& c) {
    r.Field("characterPoint", c.characterPoint)
        .Field("cubePoint", c.cubePoint)
        .Field("currentCharacter", c.currentCharacter)
        .Field("currentCube", c.currentCube);
  });
}
