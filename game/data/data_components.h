// Registers the save-data loader with the component registry, so that the
// loading scene can place it with its catalogue:
//   {"type": "DatabaseLoader", "shopConfig": "Shop/ShopConfig"}
// `shopConfig` is the catalogue's resource path. A catalogue that cannot be
// read is logged with its file and the place and left out; the loader then
// falls back as it does when made on demand (default items, save file untouched).
#pragma once

void RegisterDataComponents();
