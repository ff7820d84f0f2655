// Shop catalogues for tests that need a save-data loader but no shop, and the
// loader placed as the loading scene holds it.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "game/data/database_loader.h"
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

// A catalogue written as JSON; a text that does not read fails the test.
inline ShopConfig CatalogueOf(std::string_view json) {
  std::string error;
  auto catalogue = ShopConfig::Parse(json, "catalogue", error);
  EXPECT_TRUE(catalogue.has_value()) << error;
  return catalogue ? std::move(*catalogue) : ShopConfig{};
}

// The save-data loader with its catalogue given before it wakes (and reads
// the save); the level it opens at is the save's.
inline DatabaseLoader* PlaceLoader(ShopConfig catalogue = DefaultOnlyCatalogue()) {
  auto* object = engine::GameObject::Create("DatabaseLoader");
  object->SetActive(false);
  auto* loader = object->AddComponent<DatabaseLoader>();
  loader->SetShopConfig(std::move(catalogue));
  object->SetActive(true);
  return loader;
}

}  // namespace testing_support
