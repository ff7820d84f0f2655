/*
 * Searches the package name for each store's part in table order, so a name with two parts gets
 * the earlier store: "a.huawei.gs" gives GalaxyStore.
 */
#include "game/services/store_ultils.h"

#include <array>
#include <utility>

#include "engine/platform/application.h"

namespace Tobrenn {

StoreName StoreUltils::GetAppStore() { return StoreFromIdentifier(engine::Application::Identifier()); }

StoreName StoreUltils::StoreFromIdentifier(std::string_view identifier) {
  const std::array<std::pair<std::string_view, StoreName>, 4> parts = {{
      {STORE_EXT_GalaxyStore, StoreName::GalaxyStore},
      {STORE_EXT_Huawei, StoreName::Huawei},
      {STORE_EXT_MIGETAPP, StoreName::MiGetApp},
      {STORE_EXT_QooApp, StoreName::QooApp},
  }};
  for (const auto& [part, store] : parts) {
    // An empty part would be found at position 0 of every identifier, so it has to be skipped.
    if (!part.empty() && identifier.find(part) != std::string_view::npos) return store;
  }
  return StoreName::GooglePlay;
}

}  // namespace Tobrenn
