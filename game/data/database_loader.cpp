/*
 * Turns the stored save record into live progress and back again. Awake reads the settings, then
 * the save, and matches the saved item codes against the catalogue, which gives item lists with
 * owned flags and selected indices. SaveData goes the other way, from flags and indices to codes.
 * The two share _itemsKept, which is set only when the catalogue was missing and makes SaveData
 * merge the saved codes back in. A scene has to assign its catalogue before Awake, since the copy
 * held here is dropped once the progress is built.
 */
#include "game/data/database_loader.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/resource/resources.h"
#include "game/data/save_file_store.h"
#include "game/foundation/config.h"

using Tobrenn::Halvick::Config;
using Tobrenn::Halvick::PlayerDataWraper;
using Tobrenn::Halvick::SaveFileStore;
using Tobrenn::Halvick::SaveReadStatus;

namespace {

// Codes of the owned entries, in list order.
std::vector<std::string> OwnedCodes(const std::vector<ItemInfo>& items) {
  std::vector<std::string> codes;
  for (const ItemInfo& item : items) {
    if (item.Unlocked()) codes.push_back(item.Code());
  }
  return codes;
}

// The codes of `kept` with those of `owned` it lacks after them.
std::vector<std::string> Union(const std::optional<std::vector<std::string>>& kept, std::vector<std::string> owned) {
  // With no kept list the owned codes stand alone. Otherwise kept [a, b] and owned [b, c] give [a,
  // b, c]: the saved order stays and no owned code is added twice.
  if (!kept) return owned;
  std::vector<std::string> all = *kept;
  for (std::string& code : owned) {
    if (std::find(all.begin(), all.end(), code) == all.end()) all.push_back(std::move(code));
  }
  return all;
}

std::optional<std::string> CodeAt(const std::vector<ItemInfo>& items, int32_t index) {
  // The sign is checked before the cast, since a negative index would turn into a huge size_t. An
  // index outside the list gives no code.
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return std::nullopt;
  return items[static_cast<size_t>(index)].Code();
}

}  // namespace

std::filesystem::path DatabaseLoader::SaveDirectory() { return engine::Application::PersistentDataPath(); }

void DatabaseLoader::Awake() {
  // Starts from fresh defaults, as Load leaves appRated untouched.
  _gameSetting = Tobrenn::GameSetting();
  _gameSetting.Load();
  LoadPlayerData();
  engine::DontDestroyOnLoad(gameObject());
}

Tobrenn::Halvick::PlayerData& DatabaseLoader::PlayerData() {
  assert(_playerData && "DatabaseLoader::PlayerData read before the loader woke");
  return *_playerData;
}

void DatabaseLoader::LoadShopConfig(std::string_view path) {
  std::string why;
  // The cast from the type-erased pointer relies on the same type being asked for by typeid, so
  // the two must change together.
  auto catalogue = std::static_pointer_cast<const ShopConfig>(engine::Resources::LoadErased(path, typeid(ShopConfig), &why));
  if (catalogue != nullptr) {
    // A copy of its own, so resetting shopConfig later does not touch the shared resource.
    shopConfig = *catalogue;
    return;
  }
  // A damaged file is reported by Resources, once, with the file and the place; a missing one here.
  std::error_code ec;
  if (!std::filesystem::exists(engine::Resources::contentDirectory() / (std::string(path) + ".json"), ec)) {
    engine::Log::Error("DatabaseLoader: no shop catalogue (" + std::string(path) + ".json): " + why +
                       "; the shop offers the default items only");
  }
  shopConfig = ShopConfig::DefaultItems();
  _catalogueMissing = true;
}

void DatabaseLoader::LoadPlayerData() {
  // A catalogue already assigned is kept. That includes the default items put there after a failed
  // SetShopConfigPath, so a failed load is not tried again here.
  if (!shopConfig) LoadShopConfig(ShopConfig::RESOURCE_PATH);
  SaveFileStore store(SaveDirectory(), KEY);
  Tobrenn::Halvick::SaveReadResult read = store.Read();
  // One line for whatever was wrong with which file, and what was read instead.
  if (read.status == SaveReadStatus::Damaged) {
    engine::Log::Warning("DatabaseLoader: no save could be read: " + read.message + "; starting a new player");
    // An unreadable "data.dat" is kept aside by the store; the next save writes a new one.
    _playerData = CreatePlayerData(0, 1, 1, Config::DEFAULT_CODE, std::nullopt, Config::DEFAULT_CODE, std::nullopt,
                                   0);
  } else {
    if (!read.message.empty()) engine::Log::Warning("DatabaseLoader: " + read.message);
    // No save gives the all-zero record, which the clamping turns into a fresh player.
    const PlayerDataWraper& r = read.record;
    // Kept whole before matching, because CreatePlayerData drops every code that the default items
    // lack.
    if (_catalogueMissing) _itemsKept = r;
    _playerData = CreatePlayerData(r.coin, r.currentLevel, r.maxLevel, r.currentCharacter, r.characterUnlocked,
                                   r.currentCube, r.cubeUnlocked, r.lastGiftBoxIndex);
  }
  // From here on CreatePlayerData must not be called: its catalogue is gone.
  shopConfig.reset();
  _isReady = true;
}

bool DatabaseLoader::FindByCode(const std::optional<std::vector<std::string>>& array, std::string_view code) {
  return array && !array->empty() && std::find(array->begin(), array->end(), code) != array->end();
}

Tobrenn::Halvick::PlayerData DatabaseLoader::CreatePlayerData(
    int32_t coin, int32_t currentLevel, int32_t maxLevel, const std::optional<std::string>& currentCharacter,
    const std::optional<std::vector<std::string>>& ballUnlocked, const std::optional<std::string>& currentCube,
    const std::optional<std::vector<std::string>>& bottleUnlocked, int32_t lastGiftIndex) const {
  assert(shopConfig && "CreatePlayerData needs the shop catalogue, held only while loading");
  std::vector<ItemInfo> characters;
  int32_t characterIndex = 0;
  // Each entry is appended in turn, so i is also its place in the new list and can serve as the
  // selected index. With codes [x, y, z] and a saved "z" the index is 2; a code not found leaves
  // 0.
  for (size_t i = 0; i < shopConfig->characterItems.size(); ++i) {
    const ShopItemConfig& entry = shopConfig->characterItems[i];
    bool owned = entry.code == Config::DEFAULT_CODE || FindByCode(ballUnlocked, entry.code);
    characters.emplace_back(entry.code, entry.sprite, entry.prefab, std::string(), engine::Color::White(), owned);
    // The selection is matched by code alone, without looking at `owned`.
    if (currentCharacter && entry.code == *currentCharacter) characterIndex = static_cast<int32_t>(i);
  }
  std::vector<ItemInfo> cubes;
  int32_t cubeIndex = 0;
  for (size_t i = 0; i < shopConfig->cubeItems.size(); ++i) {
    const ShopItemConfig& entry = shopConfig->cubeItems[i];
    bool owned = entry.code == Config::DEFAULT_CODE || FindByCode(bottleUnlocked, entry.code);
    cubes.emplace_back(entry.code, entry.sprite, entry.prefab, entry.mat, entry.skidMarkColor, owned);
    if (currentCube && entry.code == *currentCube) cubeIndex = static_cast<int32_t>(i);
  }
  return Tobrenn::Halvick::PlayerData(coin, currentLevel, maxLevel, std::move(characters), characterIndex,
                                      std::move(cubes), cubeIndex, lastGiftIndex);
}

void DatabaseLoader::SaveData() {
  // Without progress there is nothing to write, and a save file already on disk stays as it is.
  if (!_playerData) return;
  const Tobrenn::Halvick::PlayerData& data = *_playerData;
  PlayerDataWraper record;
  record.coin = data.Coin();
  record.currentLevel = data.CurrentLevel();
  record.maxLevel = data.MaxLevel();
  // Selections are stored as codes, not indices, so a catalogue put in another order still finds
  // the same item.
  record.currentCharacter = CodeAt(data.CharacterItems(), data.CurrentCharacter());
  record.currentCube = CodeAt(data.CubeItems(), data.CurrentCube());
  record.characterUnlocked = OwnedCodes(data.CharacterItems());
  record.cubeUnlocked = OwnedCodes(data.CubeItems());
  record.lastGiftBoxIndex = data.LastGiftBoxIndex();
  if (_itemsKept) {
    // Built without the real catalogue: what the save listed is written back.
    record.currentCharacter = _itemsKept->currentCharacter;
    record.currentCube = _itemsKept->currentCube;
    // The list can be dereferenced because it was assigned just above. Union takes it by value, so
    // it is moved out before the result is assigned over it.
    record.characterUnlocked = Union(_itemsKept->characterUnlocked, std::move(*record.characterUnlocked));
    record.cubeUnlocked = Union(_itemsKept->cubeUnlocked, std::move(*record.cubeUnlocked));
  }
  SaveFileStore store(SaveDirectory(), KEY);
  auto written = store.Write(record);
  if (!written) {
    // Said once: every later pause would fail the same way. The run goes on.
    if (written.Error() != _lastSaveError) engine::Log::Error("DatabaseLoader: cannot save the progress: " + written.Error());
    _lastSaveError = written.Error();
    return;
  }
  // Forgets the last failure after a good save, so that the same one is logged again if it
  // returns.
  _lastSaveError.clear();
  if (!written.Value().keptAside.empty()) engine::Log::Warning("DatabaseLoader: " + written.Value().keptAside);
}
