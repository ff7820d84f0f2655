#include "game/data/data_components.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/resource/component_registry.h"
#include "engine/resource/resources.h"
#include "game/data/database_loader.h"
#include "game/data/quality_setting.h"
#include "game/data/shop_config.h"

void RegisterDataComponents() {
  engine::ComponentRegistry::Register<DatabaseLoader>("DatabaseLoader", [](engine::FieldReader& r, DatabaseLoader& d) {
    std::optional<std::string> path;
    r.Field("shopConfig", path);
    if (r.failed() || !path) return;
    std::string error;
    std::optional<ShopConfig> config =
        ShopConfig::LoadFile(engine::Resources::contentDirectory() / (*path + ".json"), error);
    if (!config) {
      engine::Log::Error("DatabaseLoader: shop catalogue \"" + *path + "\" not loaded: " + error);
      return;
    }
    d.SetShopConfig(std::move(*config));
  });
  engine::ComponentRegistry::Register<QualitySetting>("QualitySetting");
}
