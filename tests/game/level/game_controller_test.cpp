// The game controller's level life cycle, seen through the calls it makes on
// the parts around it (placeholders that record their calls), the HUD, the
// save data and the engine's settings. Fixed-step game time, the engine's
// fixed seed.
#include "game/level/game_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/application.h"
#include "engine/platform/recording_vibrator.h"
#include "engine/platform/vibration.h"
#include "engine/prefs/preferences.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/resource/template.h"
#include "engine/resource/resources.h"
#include "game/data/database_loader.h"
#include "game/data/save_file_store.h"
#include "game/foundation/placeholder_calls.h"
#include "game/level/object_pooler.h"
#include "game/services/ads_manager.h"
#include "game/services/dialog_manager.h"
#include "tests/game/level/level_content_fixture.h"
#include "tests/game/player/player_controller_probe.h"
#include "tests/game/services/bare_popups.h"
#include "tests/game/services/recording_ads_adapter.h"
#include "tests/game/ui/hud_builder.h"
#include "tests/support/catalogue.h"
#include "tests/support/platform_fixture.h"

namespace {

// Records when its object is shown or hidden, in line with the placeholders' calls.
class ShownWatch : public engine::Component {
 public:
  // The record starts with the object's own name, so the expected strings in the tests, such as
  // "Finish Panel shown", depend on the names the HUD builder gives.
  void OnEnable() override { PlaceholderCalls::Record(gameObject()->name() + " shown"); }
  void OnDisable() override { PlaceholderCalls::Record(gameObject()->name() + " hidden"); }
};

using Tobrenn::Halvick::SaveFileStore;
using Tobrenn::Halvick::SaveReadStatus;
using Tobrenn::RateApp::DialogManager;

// Two clearly different colours, so the global shader colour shows which of them the quality level
// chose.
constexpr engine::Color kFoamActive{0.9f, 0.9f, 1.0f, 1.0f};
constexpr engine::Color kFoamDisable{0.2f, 0.3f, 0.4f, 1.0f};

// The calls recorded since the last mark, joined with " ".
std::string CallsSince(size_t mark) {
  // The mark is the length of the call list taken earlier, since the list also holds calls from
  // start-up. Calls a and b come back as "a b", with no space at either end.
  std::string out;
  const auto& calls = PlaceholderCalls::Calls();
  for (size_t i = mark; i < calls.size(); ++i) out += (out.empty() ? "" : " ") + calls[i];
  return out;
}

class GameControllerTest : public testing_support::PlatformTest {
 protected:
  // Vibrations() casts the backend to RecordingVibrator without checking, so the recorder has to
  // be asked for here.
  GameControllerTest() : PlatformTest({.recordVibration = true}) {}
  void SetUp() override {
    PlatformTest::SetUp();
    levels_.Use();
    // Thirteen is the number the tests of the last level rely on, and it also leaves a level to
    // move on to after a win on 12.
    levels_.WriteLevels(13);
    // Interstitial requests reaching the ads manager, in line with the placeholders' calls.
    auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    // Only the interstitial request is passed on; other adapter calls are dropped so that they do
    // not appear in the expected call strings.
    ads->adAdapter = std::make_unique<halvick::test::RecordingAdsAdapter>([](const std::string& call) {
      if (call == "ShowInterstitial") PlaceholderCalls::Record("AdsManager.ShowInterstitial");
    });
  }
  // The save-data loader of the loading scene, with a one-item catalogue.
  DatabaseLoader* PlaceLoader() { return loader_ = testing_support::PlaceLoader(); }

  // The play scene's controller, its player and camera; started by one frame.
  GameController* PlaceController(int savedLevel, int roadTextureCount = 3) {
    // A test may place the loader first to change settings, and it is then reused. The saved level
    // must be written before the controller starts, because start-up reads it.
    if (loader_ == nullptr) PlaceLoader();
    loader_->PlayerData().SetCurrentLevel(savedLevel);
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera_ = cameraObject->AddComponent<engine::Camera>();
    auto* carrier = engine::GameObject::Create("Carrier");
    player_ = engine::GameObject::Create("Player", carrier->transform())->AddComponent<PlayerController>();
    player_->waypointMove = carrier->AddComponent<Tobrenn::WaypointMove>();

    auto* object = engine::GameObject::Create("GameController");
    // Kept inactive until the player, textures, colours and HUD are in place, because start-up
    // uses them as soon as the object is active and a frame runs.
    object->SetActive(false);
    // This object is not assigned to any controller field, so the controller has to find it by
    // itself. Keep its name and its place under the controller's object.
    highQualityOnly_ = engine::GameObject::Create("High Quality Only", object->transform());
    controller_ = object->AddComponent<GameController>();
    controller_->player = player_;
    for (int i = 0; i < roadTextureCount; ++i) {
      controller_->roadTextures.push_back(engine::Texture::Create("Road_" + std::to_string(i), engine::Image()));
    }
    controller_->foamColorActive = kFoamActive;
    controller_->foamColorDisable = kFoamDisable;
    hud_ = halvick::test::BuildHud();
    std::string error;
    // GiftPanels() counts overlay children by this name, so the two must stay the same.
    giftPanel_ = engine::Template::Parse(R"({"name": "Gift Panel"})", "GiftPanel.json", error);
    hud_.overlays->giftPanelPrefab = giftPanel_;
    object->SetActive(true);
    Step();
    // Both watches are added after the first frame, to panels that are hidden, so the showing and
    // hiding done by start-up leaves no records from them.
    hud_.loadingPanel->gameObject()->AddComponent<ShownWatch>();  // hidden by now
    hud_.finishPanel->gameObject()->AddComponent<ShownWatch>();
    return controller_;
  }

  int GiftPanels() const {
    int count = 0;
    for (const auto& child : hud_.overlays->gameObject()->children()) count += child->name() == "Gift Panel";
    return count;
  }

  // Plays the level to its end and waits out the finish routine.
  void Finish(bool win, int coins = 10, int destinations = 3) {
    controller_->StartGame();
    // FinishGame pays from these counts at once, so they must be set before it. In these tests 3
    // destinations give a multiplier of 2, and 0 destinations give 0.
    PlayerControllerProbe::SetCounts(*player_, coins, destinations);
    controller_->FinishGame(win);
    // The finish routine waits two seconds; the extra 0.05 carries the run just past it, so the
    // panel, the saved level and any advert are settled on return.
    engine().StepSeconds(2.05);
  }

  const std::vector<int>& Vibrations() {
    return static_cast<engine::RecordingVibrator&>(engine::Vibration::Backend()).Calls();
  }

  halvick::test::LevelContentFolder levels_;
  DatabaseLoader* loader_ = nullptr;
  GameController* controller_ = nullptr;
  PlayerController* player_ = nullptr;
  engine::Camera* camera_ = nullptr;
  engine::GameObject* highQualityOnly_ = nullptr;
  halvick::test::Hud hud_;
  std::shared_ptr<const engine::Template> giftPanel_;
};

// [SECTION] Start-up

TEST_F(GameControllerTest, StartUpLoadsTheSavedLevelAndBuildsIt) {
  PlaceController(7);
  EXPECT_EQ(controller_->CurrentLevel(), 7);
  EXPECT_EQ(controller_->state, GameState::None);
  EXPECT_FALSE(controller_->IsContentMissing());
  EXPECT_NE(controller_->LoadedLevelConfig(), nullptr);
  // The texture may be any of the three, so only the range 0 to 2 can be checked.
  EXPECT_GE(controller_->LastRoadTextureIdx(), 0);
  EXPECT_LT(controller_->LastRoadTextureIdx(), 3);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);  // music on by default
  // The update check ran: the default published version "0.1" offers nothing to 1.0.
  EXPECT_EQ(DialogManager::Instance()->InfoPopup(), nullptr);
  EXPECT_EQ(hud_.levelTexts[0]->text(), "7");  // the main menu shows the level's page
  EXPECT_EQ(hud_.levelIcons[0]->sprite(), hud_.currentSprite);
  EXPECT_EQ(player_->waypointMove->waypoints.size(), 3u);  // the built path reached the follower
}

TEST_F(GameControllerTest, StartUpVolumeFollowsTheSoundSwitchNotTheMusicFlag) {
  // The sound switch of the settings is the only control of the volume; the
  // music flag has none, so a player who turned the sound off stays unheard.
  struct Case {
    bool sfxOn;
    bool musicOn;
    float volume;
  };
  for (const Case& c : {Case{false, true, 0.0f}, Case{true, false, 1.0f}, Case{true, true, 1.0f}}) {
    loader_ = nullptr;
    PlaceLoader();
    loader_->GameSetting().SetSfxOn(c.sfxOn);
    loader_->GameSetting().SetMusicOn(c.musicOn);
    // Half volume is neither of the expected results, so a start-up that left the volume alone
    // would fail in every case.
    engine::AudioListener::SetVolume(0.5f);
    PlaceController(1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.volume) << "sfx " << c.sfxOn << ", music " << c.musicOn;
    // The next case places its own loader and controller, so the old ones are destroyed and a
    // frame is run to remove them first.
    engine::Destroy(controller_->gameObject());
    engine::Destroy(loader_->gameObject());
    Step();
  }
}

TEST_F(GameControllerTest, StartQualityOverrideWinsForTheRunAndLeavesTheSettingAlone) {
  // The stored setting and the override differ on purpose: the engine must run at 2 while the
  // setting still reads 0. The override is given before the controller is placed, because start-up
  // applies it.
  PlaceLoader()->GameSetting().SetGraphic(0);
  GameController::SetStartQualityOverride(2);
  PlaceController(1);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(loader_->GameSetting().graphic(), 0);
}

TEST_F(GameControllerTest, StartUpPastTheLastLevelPlaysTheLastOne) {
  // A saved number past the end is a normal state: winning level 13 saves 14. Start-up lowers it
  // to the last level that has a description.
  PlaceController(15);  // 13 descriptions
  EXPECT_EQ(controller_->CurrentLevel(), 13);
  EXPECT_NE(controller_->LoadedLevelConfig(), nullptr);
}

// Without Level_1 the app is told to quit with one clear reason, nothing is
// built, and neither a finish nor the quit that follows touches the save.
TEST_F(GameControllerTest, MissingContentQuitsWithTheReasonAndChangesNoSave) {
  halvick::test::LevelContentFolder empty;
  empty.Use();  // in place of the 13 levels
  PlaceController(1);
  EXPECT_TRUE(controller_->IsContentMissing());
  EXPECT_EQ(controller_->LoadedLevelConfig(), nullptr);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_NE(engine::Application::FailureReason().find("no level to play: Level/Level_1.json"), std::string::npos)
      << engine::Application::FailureReason();
  EXPECT_EQ(hud_.levelTexts[0]->text(), "");  // no main menu
  controller_->PlayNextLevel();  // nothing to rebuild
  EXPECT_EQ(hud_.levelTexts[0]->text(), "");
  // With content present these same events write the save file, as
  // PauseResumeAndQuitWriteProgressAndSettings shows. Here the file must not come into being at
  // all.
  engine().SendApplicationPause(true);
  engine().SendApplicationQuit();
  EXPECT_FALSE(std::filesystem::exists(data_.Path() / DatabaseLoader::SAVE_FILE));
}

// [SECTION] Finishing a level

TEST_F(GameControllerTest, FinishPaysAtOnceAndShowsThePanelTwoSecondsLater) {
  PlaceController(4);
  // The balance is read instead of assumed to be zero, so the test does not depend on what a new
  // player starts with.
  const int coinsBefore = loader_->PlayerData().Coin();
  controller_->StartGame();
  EXPECT_EQ(controller_->state, GameState::Playing);
  EXPECT_TRUE(hud_.distancePanel->gameObject()->activeSelf());  // the menu slid away

  PlayerControllerProbe::SetCounts(*player_, 10, 3);  // multiplier 2
  // Taken after the level has started, so only calls caused by the finish are compared.
  const size_t mark = PlaceholderCalls::Calls().size();
  controller_->FinishGame(true);
  EXPECT_EQ(controller_->state, GameState::Finish);
  EXPECT_TRUE(controller_->IsWin());
  // Ten coins times the multiplier 2 make 20, credited within FinishGame itself and without a
  // frame in between.
  EXPECT_EQ(loader_->PlayerData().Coin(), coinsBefore + 20);
  EXPECT_EQ(CallsSince(mark), "");
  EXPECT_EQ(hud_.coinText->text(), std::to_string(coinsBefore + 20));
  EXPECT_EQ(Vibrations(), std::vector<int>{100});

  // The two steps end at 1.95 and 2.05 seconds, on either side of the two-second wait. Before it
  // the panel is hidden and the saved level is still 4; after it the panel is shown and 5 is
  // saved.
  engine().StepSeconds(1.95);
  EXPECT_FALSE(hud_.finishPanel->gameObject()->activeSelf());
  EXPECT_EQ(loader_->PlayerData().CurrentLevel(), 4);
  engine().StepSeconds(0.1);
  EXPECT_TRUE(hud_.finishPanel->gameObject()->activeSelf());
  EXPECT_EQ(hud_.finishCoinText->text(), "20");  // 10 coins, multiplier 2
  EXPECT_EQ(loader_->PlayerData().CurrentLevel(), 5);
  EXPECT_EQ(controller_->CurrentLevel(), 4);  // raised only by the next level
}

struct FinishCase {
  // Also becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores only.
  const char* name;
  int level;
  bool win;
  // The level at which the last gift was taken, 0 when there has been none. It is written to the
  // player data before the controller starts.
  int lastGift;
  std::string calls;  // made when the wait is over
  int giftPanels;
  int savedLevel;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failures instead
// of its raw bytes.
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class GameControllerFinishTest : public GameControllerTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(GameControllerFinishTest, GiftPanelAndInterstitialFollowWonLevels) {
  const FinishCase& c = GetParam();
  PlaceLoader()->PlayerData().SetLastGiftBoxIndex(c.lastGift);
  PlaceController(c.level);
  controller_->StartGame();
  PlayerControllerProbe::SetCounts(*player_, 10, 3);
  controller_->FinishGame(c.win);
  // Marked after FinishGame, so the string holds only what happens while the wait runs out, in the
  // order it happens.
  const size_t mark = PlaceholderCalls::Calls().size();
  engine().StepSeconds(2.05);
  EXPECT_EQ(CallsSince(mark), c.calls);
  EXPECT_EQ(GiftPanels(), c.giftPanels);
  EXPECT_EQ(loader_->PlayerData().CurrentLevel(), c.savedLevel);
}

const std::string kWonPanel = "Finish Panel shown";
// The cases separate three rules. An interstitial follows wins on 3, 6 and 12 but not on 4. The
// gift panel comes on 6 and 12, unless the last gift was taken at that same level. A loss shows
// the finish panel alone and leaves the saved level as it was.
INSTANTIATE_TEST_SUITE_P(
    Levels, GameControllerFinishTest,
    ::testing::Values(
        FinishCase{"Won6NoGiftYet", 6, true, 0, kWonPanel + " AdsManager.ShowInterstitial", 1, 7},
        FinishCase{"Won12GiftTakenAt12", 12, true, 12, kWonPanel + " AdsManager.ShowInterstitial", 0, 13},
        FinishCase{"Won12GiftTakenAt6", 12, true, 6, kWonPanel + " AdsManager.ShowInterstitial", 1, 13},
        FinishCase{"Won3", 3, true, 0, kWonPanel + " AdsManager.ShowInterstitial", 0, 4},
        FinishCase{"Won4", 4, true, 0, kWonPanel, 0, 5},
        FinishCase{"Lost3", 3, false, 0, "Finish Panel shown", 0, 3},
        FinishCase{"Lost6", 6, false, 0, "Finish Panel shown", 0, 6}),
    [](const ::testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, LevelLostBeforeTheBonusEarnsNothing) {
  PlaceController(3);
  const int coinsBefore = loader_->PlayerData().Coin();
  // With no destination reached the multiplier is 0, so 25 coins times 0 add nothing to the
  // balance, yet the finish panel is still shown.
  Finish(false, 25, 0);
  EXPECT_EQ(player_->CoinMultiplier(), 0);
  EXPECT_EQ(loader_->PlayerData().Coin(), coinsBefore);
  EXPECT_EQ(PlaceholderCalls::Count("Finish Panel shown"), 1);
  EXPECT_FALSE(controller_->IsWin());
}

TEST_F(GameControllerTest, NoVibrationWhenItIsSwitchedOff) {
  PlaceController(2);
  // Switched off only after start-up, so the finish has to read the setting at that moment and not
  // a value kept from the start.
  loader_->GameSetting().SetVibraOn(false);
  Finish(true);
  EXPECT_TRUE(Vibrations().empty());
}

// [SECTION] Next level and retry

TEST_F(GameControllerTest, NextLevelOnAMultipleOfSixRenewsTheEnvironment) {
  PlaceController(5);
  Finish(true);
  // With three textures a different one can always be chosen, so reaching level 6 must change the
  // index, while going on to 7 must keep it.
  const int texture = controller_->LastRoadTextureIdx();
  // Any loadable template will do as a cube here; the test only needs an object handed out by the
  // pool.
  ObjectPooler::Instance()->cubePrefab = engine::Resources::LoadTemplate("Road/Straight10");
  engine::Ref<engine::GameObject> handedOut = ObjectPooler::Instance()->GetCube();
  size_t mark = PlaceholderCalls::Calls().size();
  controller_->PlayNextLevel();
  // The frame lets the destruction of the pooled object take effect, so that the reference below
  // reads null.
  Step();
  EXPECT_EQ(handedOut, nullptr);  // cleared before the rebuild
  EXPECT_EQ(controller_->CurrentLevel(), 6);
  EXPECT_EQ(controller_->state, GameState::None);
  EXPECT_EQ(CallsSince(mark),
            "Finish Panel hidden Loading Panel shown Loading Panel hidden");
  EXPECT_FALSE(hud_.finishPanel->gameObject()->activeSelf());
  EXPECT_EQ(hud_.levelIcons[5]->sprite(), hud_.currentSprite);  // the main menu of level 6
  EXPECT_NE(controller_->LastRoadTextureIdx(), texture);

  Finish(true);
  const int textureOfSix = controller_->LastRoadTextureIdx();
  mark = PlaceholderCalls::Calls().size();
  // No frame is run after this call, so the finish panel is hidden and the loading panel shown and
  // hidden again within PlayNextLevel itself.
  controller_->PlayNextLevel();
  EXPECT_EQ(controller_->CurrentLevel(), 7);
  EXPECT_EQ(CallsSince(mark),
            "Finish Panel hidden Loading Panel shown Loading Panel hidden");
  EXPECT_EQ(controller_->LastRoadTextureIdx(), textureOfSix);
  EXPECT_EQ(player_->CoinCollected(), 0);  // the player was reset for the new build
}

TEST_F(GameControllerTest, SingleRoadTextureIsKeptOnAMultipleOfSix) {
  // Reaching level 6 normally changes the texture, but with a single one there is nothing else to
  // choose, so index 0 must survive the renewal.
  PlaceController(5, 1);
  EXPECT_EQ(controller_->LastRoadTextureIdx(), 0);
  Finish(true);
  controller_->PlayNextLevel();
  EXPECT_EQ(controller_->CurrentLevel(), 6);
  EXPECT_EQ(controller_->LastRoadTextureIdx(), 0);
}

TEST_F(GameControllerTest, WinningTheLastLevelKeepsPlayingIt) {
  PlaceController(13);
  Finish(true);
  EXPECT_EQ(loader_->PlayerData().CurrentLevel(), 14);  // one past the last, absorbed at the next start
  // The level number is held at the last description instead of rising to 14, and that level is
  // built again.
  controller_->PlayNextLevel();
  EXPECT_EQ(controller_->CurrentLevel(), 13);
  EXPECT_NE(controller_->LoadedLevelConfig(), nullptr);
}

TEST_F(GameControllerTest, PlayAgainRebuildsTheSameDescription) {
  PlaceController(4);
  auto description = controller_->LoadedLevelConfig();
  Finish(false);
  const size_t mark = PlaceholderCalls::Calls().size();
  controller_->PlayAgain();
  EXPECT_EQ(controller_->state, GameState::None);
  EXPECT_EQ(controller_->CurrentLevel(), 4);
  EXPECT_EQ(controller_->LoadedLevelConfig(), description);  // not loaded again
  EXPECT_EQ(CallsSince(mark),
            "Finish Panel hidden Loading Panel shown Loading Panel hidden");
  EXPECT_FALSE(hud_.finishPanel->gameObject()->activeSelf());
  EXPECT_TRUE(hud_.levelPanel->gameObject()->activeSelf());  // back on the main menu
  // Finish gave the player 10 coins and 3 destinations, so these zeros show that PlayAgain reset
  // the player.
  EXPECT_EQ(player_->CoinCollected(), 0);
  EXPECT_EQ(player_->CoinMultiplier(), 0);
}

// [SECTION] Back key

TEST_F(GameControllerTest, BackKeyAsksToQuitOnlyOutsidePlay) {
  PlaceController(2);
  DialogManager* dialogs = DialogManager::Instance();
  // Supplies popup templates to the dialog manager, so that a question has something to be shown
  // with.
  dialogs->SetRateSetting(halvick::test::BarePopupSetting());
  auto asked = [&] {
    // The popup may not exist before the first question, and after an answer it may be hidden or
    // gone, so only one active in the scene counts as asked.
    UIConfirmPopup* popup = dialogs->ConfirmPopup();
    return popup != nullptr && popup->gameObject()->activeInHierarchy();
  };
  input_.PressBack();
  // The key is noticed during a frame, so a press is followed by a step before the question is
  // looked for.
  Step();
  EXPECT_TRUE(asked());  // main menu

  dialogs->ConfirmPopup()->NegativeButtonClick();  // "k_no": nothing happens, the question goes
  Step();
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  EXPECT_FALSE(asked());

  controller_->StartGame();
  input_.PressBack();
  Step();
  EXPECT_FALSE(asked());  // during play: nothing

  // FinishGame changes the state at once, so the back key works again without waiting for the
  // finish panel.
  controller_->FinishGame(false);
  input_.PressBack();
  Step();
  EXPECT_TRUE(asked());  // finish screen

  dialogs->ConfirmPopup()->PositiveButtonClick();  // "k_yes"
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

// [SECTION] Settings and shop selections

TEST_F(GameControllerTest, GraphicQualityLevels) {
  struct Case {
    int quality;
    int level;
    engine::Color foam;
    bool highOnly;
  };
  // Only quality 2 turns on the post-processing and the high-quality object, and only 0 gives the
  // disabled foam. Values outside 0 to 2, here 7 and -1, are treated as 1.
  const Case cases[] = {
      {2, 2, kFoamActive, true}, {0, 0, kFoamDisable, false}, {1, 1, kFoamActive, false},
      {7, 1, kFoamActive, false}, {-1, 1, kFoamActive, false},
  };
  PlaceController(1);
  // Checked before the loop changes anything, so it shows what start-up applied from the stored
  // default.
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);  // the default setting at start-up
  for (const Case& c : cases) {
    controller_->ChangeGraphicQuality(c.quality);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level) << c.quality;
    EXPECT_EQ(engine::Shader::GetGlobalColor(controller_->Shader_Foam_Color), c.foam) << c.quality;
    EXPECT_EQ(highQualityOnly_->activeSelf(), c.highOnly) << c.quality;
    EXPECT_EQ(camera_->renderPostProcessing, c.highOnly) << c.quality;
  }
}

TEST_F(GameControllerTest, ShopSelectionsReachTheLooseCubesAndThePlayer) {
  PlaceController(1);
  // The group is not handed to the controller, so ChangeCube has to find it by itself; keep this
  // name and the cube's place under it.
  auto* group = engine::GameObject::Create("Cube Group");
  auto* cube = engine::GameObject::Create("Cube", group->transform())->AddComponent<engine::MeshRenderer>();
  auto skin = engine::Material::Create("Skin_3", engine::ShaderKind::Lit, engine::Color::White());
  controller_->ChangeCube(skin, engine::Color::Gray());
  EXPECT_EQ(cube->sharedMaterial(), skin);
  controller_->ChangeMouseIntensity(3);
  // The player's modifier is one hundredth of the chosen intensity, so 3 becomes 0.03.
  EXPECT_FLOAT_EQ(player_->speedModifier, 0.03f);
}

// [SECTION] Saving

TEST_F(GameControllerTest, PauseResumeAndQuitWriteProgressAndSettings) {
  PlaceController(5);
  Finish(true);  // saved level 6, in memory only
  const auto saveFile = data_.Path() / DatabaseLoader::SAVE_FILE;
  const auto prefsFile = data_.Path() / engine::Preferences::kFileName;
  EXPECT_FALSE(std::filesystem::exists(saveFile));

  // Pause, resume and quit in turn. Both files are deleted first, so each event has to write them
  // by itself.
  for (int event = 0; event < 3; ++event) {
    std::filesystem::remove(saveFile);
    std::filesystem::remove(prefsFile);
    // The setting takes the event's own number, 0, 1 and then 2, so a value left from the previous
    // round cannot pass.
    loader_->GameSetting().SetGraphic(event);
    if (event == 0) engine().SendApplicationPause(true);
    if (event == 1) engine().SendApplicationPause(false);
    if (event == 2) engine().SendApplicationQuit();
    // A separate store reads the file from disk with the loader's key, so the check does not
    // depend on the loader's copy in memory.
    auto read = SaveFileStore(data_.Path(), DatabaseLoader::KEY).Read();
    ASSERT_EQ(read.status, SaveReadStatus::Ok) << "event " << event << ": " << read.message;
    EXPECT_EQ(read.record.currentLevel, 6);
    ASSERT_TRUE(std::filesystem::exists(prefsFile)) << "event " << event;
    // Without reopening, GetInt would answer from the values already in memory. The fallback -1
    // matches no event, so a missing entry fails as well.
    engine::Preferences::Open(data_.Path());  // read the file back
    EXPECT_EQ(engine::Preferences::GetInt("graphic", -1), event);
  }
}

}  // namespace
