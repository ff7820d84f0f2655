// The stand-in ad network: settings, fill, the sample ads and their events,
// in fixed-step frames.
#include "engine/ads/ad_network.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/sample_ad_view.h"
#include "engine/core/log.h"
#include "engine/resource/resources.h"
#include "engine/text/localization.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::AdFill;
using engine::AdNetwork;
using engine::AdPlacement;
using engine::AdSettings;
using engine::AdShowing;

// Eight lowercase hexadecimal digits, the form that IsValidAppKey accepts.
constexpr const char* kKey = "0a1b2c3d";

// Names no default placement, so "Coins", the first in the list, serves as the default. The tests
// reckon their steps from the times set here: 3 s until an interstitial can be closed and 5 s of
// rewarded video.
AdSettings Settings(AdFill fill, float delay = 1.0f) {
  AdSettings s;
  s.placements = {{"Coins", "Coin", 50}, {"Skip", "Skip", 1}};
  s.fill = fill;
  s.fillDelay = delay;
  s.interstitialCloseDelay = 3.0f;
  s.rewardedVideoLength = 5.0f;
  return s;
}

class AdNetworkTest : public testing_support::EngineTest {
 protected:
  // The texts are loaded because the tests compare words on the screen, such as "Close in 3".
  void SetUp() override {
    EngineTest::SetUp();
    testing_support::LoadShippedTexts();
  }

  // A started network that records its events.
  AdNetwork& Start(AdSettings settings) {
    AdNetwork& ads = AdNetwork::Current();
    ads.SetSettings(std::move(settings));
    ads.Init(kKey);
    // Each reward becomes one entry of the form "Coins:Coin:50". The returned connection has to be
    // kept, because the listener ends with it.
    rewards_ = ads.OnRewarded([this](const AdPlacement& p) { events.Add(p.name + ":" + p.rewardName + ":" + std::to_string(p.rewardAmount)); });
    closes_ = ads.OnInterstitialClosed([this] { events.Add("closed"); });
    return ads;
  }

  // Declared before the connections, so it is destroyed after them and the listeners that write to
  // it are gone first.
  testing_support::CallLog events;

 private:
  engine::Connection rewards_;
  engine::Connection closes_;
};

// [SECTION] Settings

TEST(AdSettingsRead, GoodFileAndDefaults) {
  std::string error;
  // "B" leaves out its reward fields and is also the named default, which lets one file show both
  // the field defaults and the choice of default placement.
  auto read = engine::ReadAdSettings(nlohmann::json::parse(R"({
      "placements": [{"name": "A", "rewardName": "Coin", "rewardAmount": 7}, {"name": "B"}],
      "defaultPlacement": "B", "fill": "delayed", "fillDelay": 0.5,
      "interstitialCloseDelay": 1, "rewardedVideoLength": 2})"),
                                     "Ads/AdsSettings.json", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->fill, AdFill::Delayed);
  EXPECT_FLOAT_EQ(read->fillDelay, 0.5f);
  EXPECT_EQ(read->Find("A")->rewardAmount, 7);
  // An unknown name gives null, so callers must test the result before they read through it.
  EXPECT_EQ(read->Find("C"), nullptr);
  // The named default wins over the first entry, "A"; the missing reward name and amount read as
  // empty and 0.
  EXPECT_EQ(read->Default(), (AdPlacement{"B", "", 0}));

  AdSettings none;
  EXPECT_EQ(none.Default(), AdPlacement{});  // nothing configured: no reward
  // With no default named, the first placement in the list is used.
  none.placements = {{"First", "Coin", 3}};
  EXPECT_EQ(none.Default().name, "First");
}

TEST(AdSettingsRead, BadContentNamesFileAndPlace) {
  struct Case {
    const char* json;
    const char* error;
  };
  // An error reads as file, JSON pointer, then reason. Pointer indices count from 0, so the second
  // "A" is reported at /placements/1/name.
  const Case cases[] = {
      {R"({"fill": "sometimes"})", "Ads/AdsSettings.json: /fill: unknown fill 'sometimes'"},
      {R"({"fillDelay": -1})", "Ads/AdsSettings.json: /fillDelay: expected seconds of 0 or more"},
      {R"({"placements": [{"name": "A", "rewardAmount": 1.5}]})", "Ads/AdsSettings.json: /placements/0/rewardAmount"},
      {R"({"placements": [{"name": "A"}, {"name": "A"}]})",
       "Ads/AdsSettings.json: /placements/1/name: placement 'A' is named twice"},
      {R"({"placements": [{"rewardAmount": 1}]})", "Ads/AdsSettings.json: /placements/0/name: a placement needs a name"},
      {R"({"banner": true})", "Ads/AdsSettings.json: /banner: unknown field"},
      {R"([1, 2])", "Ads/AdsSettings.json: expected an object"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::ReadAdSettings(nlohmann::json::parse(c.json), "Ads/AdsSettings.json", error)) << c.json;
    // Searched for as a part of the message, so the rewardAmount case fixes only the file and the
    // place and leaves the reason open.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
  }
}

TEST_F(AdNetworkTest, SettingsFileOfTheContentFolder) {
  halvick::test::TempDir dir;
  std::string error;
  EXPECT_EQ(engine::LoadAdSettings(dir.Path(), error).placements.size(), 0u);  // missing: the defaults
  EXPECT_EQ(error, "");

  std::filesystem::create_directories(dir.Path() / "Ads");
  // The JSON breaks off after the comma, so it cannot be parsed although "fill" is already there
  // to read. The temporary stream closes at the end of the statement, which puts the text on disk
  // before the network looks for it.
  std::ofstream(dir.Path() / "Ads/AdsSettings.json") << R"({"fill": "never", )";
  engine::Resources::SetContentDirectory(dir.Path());
  engine::LogCapture log;
  AdNetwork& ads = AdNetwork::Current();
  ads.Init(kKey);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Ads/AdsSettings.json"), 1);
  EXPECT_EQ(ads.settings().fill, AdFill::Always);  // a bad file keeps the defaults
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

// Reads the real content folder, so renaming or dropping one of these placements in the shipped
// file fails here. The rewarded video must also pay more than 0.
TEST_F(AdNetworkTest, ShippedSettingsHaveTheGamePlacements) {
  std::string error;
  AdSettings settings = engine::LoadAdSettings(HALVICK_CONTENT_DIR, error);
  EXPECT_EQ(error, "");
  ASSERT_NE(settings.Find("DefaultRewardedVideo"), nullptr);
  EXPECT_GT(settings.Find("DefaultRewardedVideo")->rewardAmount, 0);
  EXPECT_NE(settings.Find("Skip_Level_Reward"), nullptr);
}

// [SECTION] Start-up

TEST_F(AdNetworkTest, MalformedKeyIsLoggedAndNothingFills) {
  // One key for each way to break the form: capital letters, seven digits, nine digits, and a
  // letter beyond f.
  for (const char* key : {"0A1B2C3D", "0a1b2c3", "0a1b2c3d4", "0a1b2c3g", ""}) {
    EXPECT_FALSE(AdNetwork::IsValidAppKey(key)) << key;
  }
  EXPECT_TRUE(AdNetwork::IsValidAppKey(kKey));

  AdNetwork& ads = AdNetwork::Current();
  ads.SetSettings(Settings(AdFill::Always));
  engine::LogCapture log;
  ads.Init("ABCDEFGH");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "application key 'ABCDEFGH' is not 8 lowercase hexadecimal digits"), 1);
  // The settings say Always, so only the refused key can be what keeps the banner, the
  // interstitial and the rewarded video away.
  ads.LoadBanner(engine::BannerPosition::Bottom);
  ads.LoadInterstitial();
  Step();
  EXPECT_FALSE(ads.IsInitialized());
  EXPECT_FALSE(ads.IsBannerShown());
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
}

TEST_F(AdNetworkTest, BannerShowsAtTheBottomUntilDestroyed) {
  AdNetwork& ads = Start(Settings(AdFill::Delayed, 0.5f));
  ads.LoadBanner(engine::BannerPosition::Bottom);
  EXPECT_FALSE(ads.IsBannerShown());
  // A little more than the 0.5 s fill delay, so that the check does not hang on the exact frame at
  // which the delay ends.
  engine().StepSeconds(0.55);
  ASSERT_TRUE(ads.IsBannerShown());
  engine::GameObject* banner = ads.view()->banner();
  EXPECT_TRUE(banner->activeSelf());
  // An upper anchor of 0 ties the banner to the bottom edge of its parent.
  EXPECT_EQ(banner->GetComponent<engine::RectTransform>()->anchorMax().y, 0.0f);
  EXPECT_EQ(banner->GetComponentInChildren<engine::Text>()->text(), "Sample banner ad");
  EXPECT_EQ(ads.view()->canvas()->sortingOrder(), engine::SampleAdView::kSortingOrder);

  // Taking the banner down switches its object off without freeing it, which is why the pointer
  // fetched above can still be read below.
  ads.DestroyBanner();
  EXPECT_FALSE(ads.IsBannerShown());
  EXPECT_FALSE(banner->activeSelf());
}

// [SECTION] Interstitial

TEST_F(AdNetworkTest, InterstitialClosesAfterItsCountdownAndReportsOnTheNextFrame) {
  AdNetwork& ads = Start(Settings(AdFill::Delayed, 1.0f));
  // Showing before any load does nothing and does not count as a request either: the counter at
  // the end of the test is 1.
  ads.ShowInterstitial();  // nothing asked for yet
  EXPECT_EQ(ads.showing(), AdShowing::None);
  ads.LoadInterstitial();
  engine().StepSeconds(0.5);
  EXPECT_FALSE(ads.IsInterstitialReady());
  // Together with the 0.5 s before, 1.05 s have passed, just over the fill delay of 1 s.
  engine().StepSeconds(0.55);
  ASSERT_TRUE(ads.IsInterstitialReady());

  ads.ShowInterstitial();
  EXPECT_EQ(ads.showing(), AdShowing::Interstitial);
  EXPECT_FALSE(ads.IsInterstitialReady());  // used up
  EXPECT_EQ(ads.SecondsLeft(), 3);
  // The close button is null while the countdown runs, so a caller has to check it before
  // pressing.
  EXPECT_EQ(ads.view()->closeButton(), nullptr);
  EXPECT_EQ(ads.view()->interstitialCountdown()->text(), "Close in 3");
  engine().StepSeconds(1.0);
  EXPECT_EQ(ads.view()->interstitialCountdown()->text(), "Close in 2");
  // 1 s and 2 s make up the whole close delay of 3 s, and the button appears.
  engine().StepSeconds(2.0);
  ASSERT_NE(ads.view()->closeButton(), nullptr);

  // Pressing the button ends the showing at once, but the closed event waits for the next frame,
  // so a listener never runs inside the call that closed the ad.
  ads.view()->closeButton()->Press();
  EXPECT_EQ(ads.showing(), AdShowing::None);
  EXPECT_EQ(events.Joined(), "");  // not from inside the call
  Step();
  EXPECT_EQ(events.Joined(), "closed");
  EXPECT_FALSE(ads.view()->interstitial()->activeSelf());
  engine().StepSeconds(2.0);
  EXPECT_FALSE(ads.IsInterstitialReady());  // the next one loads only when asked
  EXPECT_EQ(ads.interstitialLoadRequests(), 1);
}

// [SECTION] Rewarded video

TEST_F(AdNetworkTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  AdNetwork& ads = Start(Settings(AdFill::Always));
  ASSERT_TRUE(ads.IsRewardedVideoAvailable());

  ads.ShowRewardedVideo("Coins");
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  // 0.1 s of the 5 s video is left and the countdown says "1", so part seconds are rounded up.
  engine().StepSeconds(4.9);
  EXPECT_EQ(ads.view()->rewardedCountdown()->text(), "1");
  // Closing at 4.9 s forfeits the reward. The extra second carries the clock past the full length
  // to show that no late payment follows.
  ads.CloseAd();  // early
  engine().StepSeconds(1.0);
  EXPECT_EQ(events.Joined(), "");
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());  // the network loads the next one itself

  ads.ShowRewardedVideo("Coins");
  // The reward is reported when the video reaches its end, while the ad is still on the screen;
  // closing it is a separate step.
  engine().StepSeconds(5.0);
  EXPECT_EQ(events.Joined(), "Coins:Coin:50");
  EXPECT_TRUE(ads.RewardEarned());
  EXPECT_TRUE(ads.view()->rewardLine()->activeSelf());
  EXPECT_EQ(ads.view()->rewardLine()->GetComponent<engine::Text>()->text(), "Reward earned!");
  EXPECT_EQ(ads.showing(), AdShowing::RewardedVideo);  // until the player closes it
  ads.view()->closeButton()->Press();
  Step();
  EXPECT_EQ(events.Joined(), "Coins:Coin:50");  // closing after the end pays nothing more
}

TEST_F(AdNetworkTest, PlacementsOfTheRewardReport) {
  AdNetwork& ads = Start(Settings(AdFill::Always));
  // The first show falls back to the default placement and pays as "Coins". "Unknown" is still
  // shown and reported under its own name, but with no reward name and an amount of 0.
  const char* const shows[] = {"", "Skip", "Unknown"};
  for (const char* placement : shows) {
    ads.ShowRewardedVideo(placement);
    // Also closes the ad, as the next check shows. The Step after it lets the reward event arrive
    // before the next show begins.
    ads.WatchRewardedVideoToEnd();
    EXPECT_EQ(ads.showing(), AdShowing::None);
    Step();
  }
  EXPECT_EQ(events.Joined(), "Coins:Coin:50,Skip:Skip:1,Unknown::0");
  EXPECT_EQ(ads.GetPlacementInfo("Skip"), (AdPlacement{"Skip", "Skip", 1}));
  EXPECT_FALSE(ads.GetPlacementInfo("Unknown"));
  EXPECT_EQ(ads.rewardedVideosShown(), 3);
}

TEST_F(AdNetworkTest, ListenerEndsWithItsConnection) {
  AdNetwork& ads = Start(Settings(AdFill::Always));
  int calls = 0;
  {
    // Lives only to the end of this block, so the second video below is played without this
    // listener.
    engine::Connection connection = ads.OnRewarded([&](const AdPlacement&) { ++calls; });
    ads.ShowRewardedVideo();
    ads.WatchRewardedVideoToEnd();
    Step();
  }
  ads.ShowRewardedVideo();
  ads.WatchRewardedVideoToEnd();
  Step();
  EXPECT_EQ(calls, 1);
  // The fixture's own listener heard both videos, so the second reward was really sent and only
  // the ended connection missed it.
  EXPECT_EQ(events.calls.size(), 2u);
}

// [SECTION] Fill and pause

TEST_F(AdNetworkTest, NoFillSwitchKeepsEveryAdAway) {
  AdNetwork& ads = Start(Settings(AdFill::Always));
  ads.LoadBanner(engine::BannerPosition::Bottom);
  ads.LoadInterstitial();
  ASSERT_TRUE(ads.IsBannerShown());
  // Unlike settings, this is a static switch. It overrides AdFill::Always and also takes away ads
  // that had already filled: the banner is up before it is set.
  AdNetwork::SetNoFill(true);
  Step();
  EXPECT_FALSE(ads.IsBannerShown());
  EXPECT_FALSE(ads.view()->banner()->activeSelf());
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  ads.ShowInterstitial();
  ads.ShowRewardedVideo();
  EXPECT_EQ(ads.showing(), AdShowing::None);

  AdNetwork::SetNoFill(false);
  // Needs no frame in between: the video is available again as soon as the switch is off.
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

TEST_F(AdNetworkTest, NeverFillAndPauseStopTheClock) {
  AdNetwork& never = Start(Settings(AdFill::Never));
  never.LoadInterstitial();
  engine().StepSeconds(10.0);
  EXPECT_FALSE(never.IsInterstitialReady());
  EXPECT_FALSE(never.IsRewardedVideoAvailable());

  // Settings can be replaced on a running network. The interstitial is asked for again, now with a
  // delay of 1 s.
  never.SetSettings(Settings(AdFill::Delayed, 1.0f));
  never.LoadInterstitial();
  never.SetPause(true);
  // Twice the fill delay, yet nothing fills, because a paused network does not count the time.
  // After the pause it still takes 1.05 s.
  engine().StepSeconds(2.0);
  EXPECT_FALSE(never.IsInterstitialReady());
  never.SetPause(false);
  engine().StepSeconds(1.05);
  EXPECT_TRUE(never.IsInterstitialReady());
}

// [SECTION] Frames

TEST_F(AdNetworkTest, SteadyFramesAllocateNothing) {
  AdNetwork& ads = Start(Settings(AdFill::Always));
  ads.LoadBanner(engine::BannerPosition::Bottom);
  ads.LoadInterstitial();
  // Lets one-time work, such as building the ad's objects, finish before the counting starts.
  Step(2);
  {
    testing_support::AllocationWatch watch;
    Step(60);
    EXPECT_EQ(watch.Count(), 0u) << "banner up";
  }
  ads.ShowInterstitial();
  Step(2);
  {
    // Frames between two steps of the countdown (a step rebuilds its text once).
    testing_support::AllocationWatch watch;
    // With the two frames before, this stays inside the first second of the countdown, as the
    // SecondsLeft check after it confirms. A longer run would include a change of the text, which
    // does allocate.
    Step(50);
    EXPECT_EQ(watch.Count(), 0u) << "interstitial counting down";
  }
  EXPECT_EQ(ads.SecondsLeft(), 3);
}

}  // namespace
