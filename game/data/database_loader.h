// The save-data manager: owns the player's progress, the settings and the
// remote-config record for the whole run.
//
// Created in the loading scene; its creation step (Awake) loads the settings,
// reads "data.dat" from the application's persistent-data directory, builds
// the progress against the shop catalogue, moves its object out of scene
// changes and reports IsReady. A scene assigns the catalogue before the object
// wakes (SetShopConfig); a loader made on demand reads the catalogue from its
// resource path itself. The catalogue is dropped once the progress is built.
//
// A catalogue that cannot be read is logged once with the file and the place;
// the run then goes on with the default items only, and SaveData writes back
// the item codes and selections the save file held, so that no owned item is
// lost while coins and levels are still saved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/game_setting.h"
#include "game/data/player_data.h"
#include "game/data/player_data_wraper.h"
#include "game/data/remote_config.h"
#include "game/data/shop_config.h"
#include "game/foundation/singleton.h"
#include "halvick/build_settings.h"

class DatabaseLoader : public Singleton<DatabaseLoader> {
 public:
  static constexpr const char* kTypeName = "DatabaseLoader";
  static constexpr const char* SAVE_FILE = "data.dat";
  static constexpr const char* KEY = halvick::build::kSavePassphrase;
  static constexpr const char* KEY_DATA = "data";

  // Scene assignment of the catalogue; only before the object wakes.
  void SetShopConfig(ShopConfig config) { shopConfig = std::move(config); }
  // Scene assignment by resource path ("Shop/ShopConfig"), read at once.
  void SetShopConfigPath(std::string_view path) { LoadShopConfig(path); }

  void Awake() override;

  Tobrenn::GameSetting& GameSetting() { return _gameSetting; }
  void SetGameSetting(const Tobrenn::GameSetting& setting) { _gameSetting = setting; }
  // Built by Awake; exists from then on.
  Tobrenn::Halvick::PlayerData& PlayerData();
  const ::RemoteConfig& RemoteConfig() const { return _remoteConfig; }
  void SetRemoteConfig(::RemoteConfig config) { _remoteConfig = std::move(config); }
  bool IsReady() const { return _isReady; }

  // Progress from stored values, matched against the catalogue: codes the
  // catalogue lacks are dropped, the default items are always owned, and the
  // selection is the (last) entry whose code matches, else 0. Only while
  // loading, when the catalogue is held.
  Tobrenn::Halvick::PlayerData CreatePlayerData(int32_t coin, int32_t currentLevel, int32_t maxLevel,
                                                const std::optional<std::string>& currentCharacter,
                                                const std::optional<std::vector<std::string>>& ballUnlocked,
                                                const std::optional<std::string>& currentCube,
                                                const std::optional<std::vector<std::string>>& bottleUnlocked,
                                                int32_t lastGiftIndex) const;

  // Writes the progress to "data.dat" (keeping the previous save as backup).
  // When it cannot (the folder unwritable or full, "data.dat" a folder or a
  // link), says why once and goes on; the old save is never deleted.
  void SaveData();

  // Where "data.dat" lives: the application's persistent-data directory.
  static std::filesystem::path SaveDirectory();

 private:
  static bool FindByCode(const std::optional<std::vector<std::string>>& array, std::string_view code);
  // The catalogue at a resource path; the default items when it cannot be read.
  void LoadShopConfig(std::string_view path);
  void LoadPlayerData();

  std::optional<ShopConfig> shopConfig;
  bool _isReady = false;
  std::optional<Tobrenn::Halvick::PlayerData> _playerData;
  ::RemoteConfig _remoteConfig;
  Tobrenn::GameSetting _gameSetting;
  bool _catalogueMissing = false;  // progress built against the default items only
  // With the catalogue missing: the record the save held, whose item codes and
  // selections are written back so that no owned item is lost.
  std::optional<Tobrenn::Halvick::PlayerDataWraper> _itemsKept;
  std::string _lastSaveError;      // the save failure said last; a repeat is not said again
};
