// Registers the save-data loader with the component registry, so that the
// loading scene can place it with its catalogue:
//   {"type": "DatabaseLoader", "shopConfig": "Shop/ShopConfig"}
// `shopConfig` is the catalogue's resource path. A catalogue that cannot be
// read is logged once with its file and the place; the loader then builds the
// progress against the default items (see database_loader.h).
#pragma once

void RegisterDataComponents();
// The shop catalogue as a resource type (Resources::Load<ShopConfig>); part of the above.
void RegisterShopConfigLoader();
