// The save-data loader: first run, progress matched against the catalogue,
// clamping, damaged files, and a save that a later run reads back whole.
#include "game/data/database_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "engine/resource/resources.h"
#include "game/data/data_components.h"
#include "game/data/save_file_store.h"
#include "game/foundation/config.h"
#include "tests/support/catalogue.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using Tobrenn::Halvick::PlayerData;
using Tobrenn::Halvick::PlayerDataWraper;
using Tobrenn::Halvick::SaveFileStore;
using Tobrenn::Halvick::SaveReadStatus;

// Builds a catalogue entry whose sprite and prefab paths follow from its code, so a test can
// predict them: "bbbbbb" gives "Prefabs/bbbbbb". Leaving out the material and colour gives an
// empty material and white.
ShopItemConfig Item(const std::string& code, const std::string& mat = "", engine::Color color = engine::Color::White()) {
  ShopItemConfig item;
  item.code = code;
  item.sprite = "Sprites/" + code;
  item.prefab = "Prefabs/" + code;
  item.mat = mat;
  item.skidMarkColor = color;
  return item;
}

// Characters aaaaaa bbbbbb cccccc; cubes aaaaaa bbbbbb cccccc dddddd.
ShopConfig SmallCatalogue() {
  ShopConfig config;
  // Characters take the default material and colour, cubes name their own, so a test can tell
  // which list a loaded entry came from. "cccccc" has an alpha of 0.5 to show that the whole
  // colour is carried over.
  config.characterItems = {Item("aaaaaa"), Item("bbbbbb"), Item("cccccc")};
  config.cubeItems = {Item("aaaaaa", "Mat/a", engine::Color{1, 0, 0, 1}), Item("bbbbbb", "Mat/b"),
                      Item("cccccc", "Mat/c", engine::Color{0, 0, 1, 0.5f}), Item("dddddd", "Mat/d")};
  return config;
}

// Lists the codes of unlocked entries in the order of the item list, so comparing the result
// checks the order as well as the ownership.
std::vector<std::string> Owned(const std::vector<ItemInfo>& items) {
  std::vector<std::string> codes;
  for (const auto& item : items) {
    if (item.Unlocked()) codes.push_back(item.Code());
  }
  return codes;
}

// Loader and store share the folder data_, and the tests talk to the loader through it: WriteSave
// before PlaceLoader sets what the loader finds when it wakes, and ReadSave after SaveData shows
// what it wrote. A save written after PlaceLoader comes too late for that loader.
class DatabaseLoaderTest : public testing_support::PlatformTest {
 protected:

  // A loader placed in a scene with its catalogue assigned before it wakes.
  DatabaseLoader* PlaceLoader(ShopConfig config = SmallCatalogue()) {
    return testing_support::PlaceLoader(std::move(config));
  }

  // Makes a new store on each call, so nothing is remembered between a write and a later read
  // except the files themselves. No phrase is passed: the store's default has to be the one the
  // loader uses, or neither could read the other's saves.
  SaveFileStore Store() const { return SaveFileStore(data_.Path()); }
  // A failing ASSERT returns from this helper only; the calling test runs on with whatever is on
  // disk.
  void WriteSave(const PlayerDataWraper& record) { ASSERT_TRUE(Store().Write(record)); }
  PlayerDataWraper ReadSave() const {
    auto read = Store().Read();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. On failure the record is still returned, so later comparisons may fail as
    // well.
    EXPECT_EQ(read.status, SaveReadStatus::Ok) << read.message;
    return read.record;
  }
};

TEST_F(DatabaseLoaderTest, FirstRunMadeOnDemandGivesAFreshPlayer) {
  // Both lines come before Instance(), which makes the loader itself here: no scene has placed one
  // and no catalogue has been assigned, so the items come from the content folder.
  RegisterDataComponents();
  engine::Resources::SetContentDirectory(HALVICK_CONTENT_DIR);
  engine::LogCapture log;
  DatabaseLoader* loader = DatabaseLoader::Instance();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  ASSERT_TRUE(loader->IsReady());
  PlayerData& data = loader->PlayerData();
  EXPECT_EQ(data.Coin(), 0);
  EXPECT_EQ(data.CurrentLevel(), 1);
  EXPECT_EQ(data.MaxLevel(), 1);
  EXPECT_EQ(data.CharacterCount(), 12);  // the shipped catalogue
  EXPECT_EQ(data.CubeCount(), 12);
  EXPECT_EQ(Owned(data.CharacterItems()), std::vector<std::string>{"aaaaaa"});
  EXPECT_EQ(Owned(data.CubeItems()), std::vector<std::string>{"aaaaaa"});
  EXPECT_EQ(data.CurrentCharacter(), 0);
  EXPECT_EQ(data.CurrentCube(), 0);
  EXPECT_EQ(data.LastGiftBoxIndex(), 0);
  // A GameSetting that was never loaded answers false here, so true also shows that Load has run.
  EXPECT_TRUE(loader->GameSetting().firstRun());  // settings loaded from the empty preferences
  EXPECT_EQ(loader->RemoteConfig().Version(), "0.1");
  EXPECT_TRUE(loader->RemoteConfig().AdBannerShow());
  // The loader sits in the scene that outlives scene changes, so the player data stays when a
  // level is replaced.
  EXPECT_EQ(loader->gameObject()->scene(), engine::SceneManager::Current().dontDestroyOnLoadScene());
  EXPECT_FALSE(std::filesystem::exists(data_.Path() / "data.dat"));  // nothing written until a save
}

// The coin floor is 0 and the floor of both levels is 1, so -250 becomes 0, while 0 and -4 become
// 1. The file itself is readable: bad numbers are corrected and do not make the save count as
// damaged.
TEST_F(DatabaseLoaderTest, NegativeCoinAndLevelZeroAreClamped) {
  PlayerDataWraper record;
  record.coin = -250;
  record.currentLevel = 0;
  record.maxLevel = -4;
  WriteSave(record);
  PlayerData& data = PlaceLoader()->PlayerData();
  EXPECT_EQ(data.Coin(), 0);
  EXPECT_EQ(data.CurrentLevel(), 1);
  EXPECT_EQ(data.MaxLevel(), 1);
}

// Ownership is the saved codes that the catalogue still has, plus the default item. "aaaaaa" is in
// neither saved list and yet comes out owned; "zzzzzz" and "qqqqqq" vanish.
TEST_F(DatabaseLoaderTest, UnknownCodesAreDroppedAndDefaultsAlwaysOwned) {
  PlayerDataWraper record;
  record.coin = 40;
  record.currentLevel = 3;
  record.maxLevel = 3;
  record.currentCharacter = "zzzzzz";  // no longer in the catalogue: selection 0
  record.currentCube = "cccccc";
  record.characterUnlocked = std::vector<std::string>{"zzzzzz", "cccccc"};
  // Listed with "dddddd" before "cccccc" on purpose: the result follows the catalogue's order, not
  // the file's.
  record.cubeUnlocked = std::vector<std::string>{"dddddd", "cccccc", "qqqqqq"};
  WriteSave(record);
  DatabaseLoader* loader = PlaceLoader();
  PlayerData& data = loader->PlayerData();
  EXPECT_EQ(Owned(data.CharacterItems()), (std::vector<std::string>{"aaaaaa", "cccccc"}));
  EXPECT_EQ(Owned(data.CubeItems()), (std::vector<std::string>{"aaaaaa", "cccccc", "dddddd"}));
  EXPECT_EQ(data.CurrentCharacter(), 0);
  EXPECT_EQ(data.CurrentCube(), 2);
  // The record gives only codes; material, colour and prefab are taken from the catalogue entry at
  // that index.
  EXPECT_EQ(data.CubeItems()[2].Material(), "Mat/c");
  EXPECT_EQ(data.CubeItems()[2].Color(), (engine::Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(data.CharacterItems()[1].Color(), engine::Color::White());
  EXPECT_EQ(data.CharacterItems()[1].Material(), "");
  // Entry 1 is still locked, and carries its catalogue data all the same.
  EXPECT_EQ(data.CharacterItems()[1].Prefab(), "Prefabs/bbbbbb");
  // Saving writes the state after matching, so the unknown codes leave the file for good. The
  // selection goes out as a code again: index 0 becomes "aaaaaa" in place of "zzzzzz".
  loader->SaveData();
  PlayerDataWraper saved = ReadSave();
  EXPECT_EQ(saved.characterUnlocked, (std::vector<std::string>{"aaaaaa", "cccccc"}));
  EXPECT_EQ(saved.cubeUnlocked, (std::vector<std::string>{"aaaaaa", "cccccc", "dddddd"}));
  EXPECT_EQ(saved.currentCharacter, "aaaaaa");
  EXPECT_EQ(saved.currentCube, "cccccc");
}

// Selections are saved as codes, so a code that occurs twice is ambiguous and the later entry
// wins. The characters become a, b, c, b and "bbbbbb" selects index 3; the cubes hold it once, at
// index 1.
TEST_F(DatabaseLoaderTest, SelectionIsTheLastEntryWithTheCode) {
  PlayerDataWraper record;
  record.currentCharacter = "bbbbbb";
  record.currentCube = "bbbbbb";
  WriteSave(record);
  ShopConfig config = SmallCatalogue();
  config.characterItems.push_back(Item("bbbbbb"));  // authored twice by mistake
  PlayerData& data = PlaceLoader(config)->PlayerData();
  EXPECT_EQ(data.CurrentCharacter(), 3);
  EXPECT_EQ(data.CurrentCube(), 1);
}

TEST_F(DatabaseLoaderTest, DamagedFileGivesTheFallbackPlayerAndIsKeptAside) {
  // 80 bytes are a 16-byte initialisation vector and four whole cipher blocks, so the length alone
  // does not give the file away.
  const std::vector<unsigned char> garbage(80, 0x5a);
  halvick::test::WriteBytes(data_.Path() / "data.dat", garbage);
  ShopConfig config = SmallCatalogue();
  // The cubes now run c, b, a, d. A fallback that simply took index 0 would select "cccccc"; the
  // expected 2 shows that the default is looked up by its code.
  std::swap(config.cubeItems[0], config.cubeItems[2]);  // the default item not first
  engine::LogCapture log;
  DatabaseLoader* loader = PlaceLoader(config);
  ASSERT_TRUE(loader->IsReady());
  PlayerData& data = loader->PlayerData();
  EXPECT_EQ(data.Coin(), 0);
  EXPECT_EQ(data.CurrentLevel(), 1);
  EXPECT_EQ(data.MaxLevel(), 1);
  EXPECT_EQ(data.CurrentCharacter(), 0);
  EXPECT_EQ(data.CurrentCube(), 2);  // the entry coded "aaaaaa"
  // ASSERT, because the next line's failure text reads the first message and needs one to exist.
  ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "kept it as"), 1) << log.Messages()[0].text;
  EXPECT_EQ(halvick::test::ReadBytes(data_.Path() / "data.dat.damaged"), garbage);
  // The damaged file has been moved aside by now, so this save finds no data.dat to turn into a
  // backup.
  loader->SaveData();
  EXPECT_EQ(ReadSave().currentCube, "aaaaaa");
  EXPECT_FALSE(std::filesystem::exists(data_.Path() / "data.dat.tmp.bak"));  // never the damaged file
  EXPECT_EQ(halvick::test::ReadBytes(data_.Path() / "data.dat.damaged"), garbage);
}

// A flipped bit in data.dat: the backup loads, and two more starts with saves
// keep the progress (the damaged file never becomes the backup).
TEST_F(DatabaseLoaderTest, AFlippedBitLoadsTheBackupAndLaterStartsKeepTheProgress) {
  PlayerDataWraper record;
  record.coin = 700;
  record.currentLevel = 9;
  record.maxLevel = 9;
  WriteSave(record);
  record.coin = 800;
  // The second write moves the 700 save into the backup and leaves 800 in data.dat, so the coin
  // count tells which file was loaded.
  WriteSave(record);
  auto bytes = halvick::test::ReadBytes(data_.Path() / "data.dat");
  bytes[bytes.size() / 2] ^= 0x01;
  halvick::test::WriteBytes(data_.Path() / "data.dat", bytes);

  engine::LogCapture log;
  DatabaseLoader* loader = PlaceLoader();
  EXPECT_EQ(loader->PlayerData().Coin(), 700);
  EXPECT_EQ(loader->PlayerData().CurrentLevel(), 9);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "read the backup"), 1);
  // Puts the 700 read from the backup into a fresh data.dat. The next two loaders read that file,
  // which is why the warning count is still 1 at the end.
  loader->SaveData();
  DatabaseLoader* second = PlaceLoader();
  second->SaveData();
  EXPECT_EQ(PlaceLoader()->PlayerData().Coin(), 700);
  EXPECT_EQ(halvick::test::ReadBytes(data_.Path() / "data.dat.damaged"), bytes);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// Nowhere to save: the run goes on, says once why, and the old save stays.
TEST_F(DatabaseLoaderTest, WhenItCannotSaveItSaysOnceAndDeletesNothing) {
  // Declared outside the loop so that the link's target is still there for the check after the
  // last case.
  halvick::test::TempDir outside;
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> plant;
    const char* says;
  };
  const Case cases[] = {
      {"data.dat a folder", [](const std::filesystem::path& at) { std::filesystem::create_directories(at / "keep"); },
       "is a folder"},
      {"data.dat a link elsewhere",
       [&](const std::filesystem::path& at) {
         halvick::test::WriteBytes(outside.Path() / "target", {1, 2, 3});
         std::filesystem::create_symlink(outside.Path() / "target", at);
       },
       "is a link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all, because the first case leaves a folder with something in it, which remove
    // refuses. On a link it deletes the link and not the target.
    std::filesystem::remove_all(data_.Path() / "data.dat");
    std::filesystem::remove(data_.Path() / "data.dat.tmp.bak");
    c.plant(data_.Path() / "data.dat");
    // A new capture and a new loader for each case, so "once" is counted per loader: two failed
    // saves, one error line.
    engine::LogCapture log;
    DatabaseLoader* loader = PlaceLoader();
    loader->PlayerData().SetCurrentLevel(5);
    loader->SaveData();
    loader->SaveData();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "cannot save the progress"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, c.says), 1);
    // symlink_status looks at the entry itself; plain exists would follow the link and answer for
    // its target.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(data_.Path() / "data.dat")));
    EXPECT_FALSE(std::filesystem::exists(data_.Path() / "data.dat.tmp"));
  }
  // The target keeps its three bytes, so no save was written through the link.
  EXPECT_EQ(halvick::test::ReadBytes(outside.Path() / "target"), (std::vector<unsigned char>{1, 2, 3}));
}

TEST_F(DatabaseLoaderTest, SaveThenLoadRestoresEverything) {
  DatabaseLoader* first = PlaceLoader();
  PlayerData& data = first->PlayerData();
  // 7300 - 300 leaves the 7000 expected after the reload.
  data.IncrementCoin(SafeInt(7300));
  data.ReduceCoin(SafeInt(300));
  data.SetCurrentLevel(14);
  data.SetMaxLevel(14);
  data.SetLastGiftBoxIndex(12);
  data.CharacterItems()[2].SetUnlocked();
  data.CubeItems()[1].SetUnlocked();
  data.CubeItems()[3].SetUnlocked();
  // Both selections are entries unlocked just above. They travel as codes: index 2 is saved as
  // "cccccc" and found again at 2.
  data.SetCurrentCharacter(2);
  data.SetCurrentCube(3);
  first->SaveData();
  first->SaveData();  // a second save keeps the first as backup, no temporary file
  EXPECT_TRUE(std::filesystem::exists(data_.Path() / "data.dat.tmp.bak"));
  EXPECT_FALSE(std::filesystem::exists(data_.Path() / "data.dat.tmp"));

  PlayerData& again = PlaceLoader()->PlayerData();
  EXPECT_EQ(again.Coin(), 7000);
  EXPECT_EQ(again.CurrentLevel(), 14);
  EXPECT_EQ(again.MaxLevel(), 14);
  EXPECT_EQ(again.LastGiftBoxIndex(), 12);
  EXPECT_EQ(Owned(again.CharacterItems()), (std::vector<std::string>{"aaaaaa", "cccccc"}));
  EXPECT_EQ(Owned(again.CubeItems()), (std::vector<std::string>{"aaaaaa", "bbbbbb", "dddddd"}));
  EXPECT_EQ(again.CurrentCharacter(), 2);
  EXPECT_EQ(again.CurrentCube(), 3);
}

// A forged balance near the top survives a win's payment without wrapping
// negative; a charge beyond the balance stops at 0.
TEST_F(DatabaseLoaderTest, TheBalanceNeitherWrapsNorGoesBelowZero) {
  PlayerDataWraper record;
  record.coin = 2147483640;
  WriteSave(record);
  DatabaseLoader* loader = PlaceLoader();
  // The plain sum would pass the 32-bit maximum by 673, so the balance stops at 2147483647.
  loader->PlayerData().IncrementCoin(SafeInt(680));
  EXPECT_EQ(loader->PlayerData().Coin(), 2147483647);
  loader->SaveData();
  EXPECT_EQ(ReadSave().coin, 2147483647);

  // Takes the balance to exactly 0, so that the charge on the next line has nothing left to draw
  // on.
  loader->PlayerData().IncrementCoin(SafeInt(-2147483647));
  loader->PlayerData().IncrementCoin(SafeInt(-Tobrenn::Halvick::Config::ITEM_PRICE));
  EXPECT_EQ(loader->PlayerData().Coin(), 0);
}

}  // namespace
