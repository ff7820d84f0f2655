// Which app store a build belongs to, told from the package name: the same
// game is published under names that differ by a store's part.
#pragma once

#include <string_view>

#include "game/foundation/game_enums.h"
#include "halvick/build_settings.h"

namespace Tobrenn {

class StoreUltils {
 public:
  // Package-name parts by store; an empty part is never detected.
  static constexpr const char* STORE_EXT_GalaxyStore = ".gs";
  static constexpr const char* STORE_EXT_Huawei = ".huawei";
  static constexpr const char* STORE_EXT_MIGETAPP = halvick::build::kStoreExtMiGetApp;  // ends in ".migc"
  static constexpr const char* STORE_EXT_QooApp = ".qooapp";
  static constexpr const char* STORE_EXT_ONESTORE = "";
  static constexpr const char* STORE_EXT_SHAREit = "";
  static constexpr const char* STORE_EXT_VIVEPort = "";
  static constexpr const char* STORE_EXT_TPAYMobile = "";
  static constexpr const char* STORE_EXT_UpToDown = "";

  // The store of the running application's identifier; worked out on every call.
  static StoreName GetAppStore();
  // The first of ".gs", ".huawei", the MiGetApp part and ".qooapp" found
  // anywhere in `identifier` (case-sensitive); GooglePlay when none is.
  static StoreName StoreFromIdentifier(std::string_view identifier);
};

}  // namespace Tobrenn
