#include "game/data/data_components.h"

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resource/component_registry.h"
#include "engine/resource/resources.h"
#include "game/data/database_loader.h"
#include "game/data/quality_setting.h"
#include "game/data/shop_config.h"

namespace {

// The catalogue file as a resource (Shop/ShopConfig).
std::shared_ptr<const ShopConfig> LoadShopConfig(const nlohmann::json& document, const std::string& file,
                                                 std::string& error) {
  std::optional<ShopConfig> config = ShopConfig::FromJson(document, file, error);
  if (!config) return nullptr;
  return std::make_shared<const ShopConfig>(std::move(*config));
}

}  // namespace

void RegisterShopConfigLoader() { engine::Resources::RegisterLoader<ShopConfig>(&LoadShopConfig); }

void RegisterDataComponents() {
  RegisterShopConfigLoader();
  engine::ComponentRegistry::Register<DatabaseLoader>("DatabaseLoader", [](engine::FieldReader& r, DatabaseLoader& d) {
    std::optional<std::string> path;
    r.Field("shopConfig", path);
    // A catalogue that does not read leaves the default items, not a scene that fails to load.
    if (!r.failed() && path) d.SetShopConfigPath(*path);
  });
  engine::ComponentRegistry::Register<QualitySetting>("QualitySetting");
}
