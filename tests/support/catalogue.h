// A shop catalogue holding only the default items, for tests that need a
// save-data loader but no shop.
#pragma once

#include "game/data/shop_config.h"

namespace testing_support {

inline ShopItemConfig DefaultShopItem() {
  ShopItemConfig item;
  item.code = "aaaaaa";
  item.sprite = "Sprites/aaaaaa";
  item.prefab = "Prefabs/aaaaaa";
  item.mat = "Mat/a";
  return item;
}

inline ShopConfig DefaultOnlyCatalogue() {
  ShopConfig catalogue;
  catalogue.characterItems = {DefaultShopItem()};
  catalogue.cubeItems = {DefaultShopItem()};
  return catalogue;
}

}  // namespace testing_support
