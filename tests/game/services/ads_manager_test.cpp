// The ads manager and its adapter over the stand-in ad network: start-up,
// rewarded requests and their remembered callback, placement amounts and the
// interstitial cycle. Fixed-step frames.
#include "game/services/ads_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/text/localization.h"
#include "game/services/mediation_ads.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AdFill;
using engine::AdNetwork;
using engine::AdShowing;

engine::AdSettings Settings(AdFill fill, bool knowsCoinPlacement = true) {
  engine::AdSettings s;
  if (knowsCoinPlacement) s.placements.push_back({"DefaultRewardedVideo", "Coin", 50});
  s.placements.push_back({"Skip_Level_Reward", "Skip", 1});
  s.defaultPlacement = "DefaultRewardedVideo";
  s.fill = fill;
  s.fillDelay = 1.0f;
  return s;
}

class AdsManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testing_support::LoadShippedTexts();
  }

  // The play scene's manager, started by one frame.
  AdsManager* Place(engine::AdSettings settings) {
    sdk().SetSettings(std::move(settings));
    ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    Step();
    return ads;
  }

  // A reward callback that records its calls under a name.
  RewardCallback Watcher(std::string name) {
    return [this, name](const std::string& rewardName, int32_t amount) {
      rewards.Add(name + "(" + rewardName + "," + std::to_string(amount) + ")");
    };
  }

  // A video the SDK shows on its own, without a request of the adapter.
  void RewardReportedBySdk() {
    sdk().ShowRewardedVideo();
    sdk().WatchRewardedVideoToEnd();
    Step();
  }

  static AdNetwork& sdk() { return AdNetwork::Current(); }

  AdsManager* ads = nullptr;
  testing_support::CallLog rewards;
};

// [SECTION] Start-up

TEST_F(AdsManagerTest, StartUpInitialisesTheSdkWithTheBannerAndFirstInterstitial) {
  Place(Settings(AdFill::Always));
  EXPECT_NE(dynamic_cast<MediationAds*>(ads->adAdapter.get()), nullptr);
  EXPECT_TRUE(sdk().IsInitialized());  // the build's key is well formed
  EXPECT_TRUE(sdk().IsBannerShown());
  EXPECT_EQ(sdk().interstitialLoadRequests(), 1);
  EXPECT_TRUE(sdk().IsInterstitialReady());

  engine().SendApplicationPause(true);
  EXPECT_TRUE(sdk().IsPaused());
  engine().SendApplicationPause(false);
  EXPECT_FALSE(sdk().IsPaused());
}

TEST_F(AdsManagerTest, NoFillEnvironmentVariableKeepsAdsAway) {
  setenv(MediationAds::kNoFillVariable, "1", 1);
  Place(Settings(AdFill::Always));
  unsetenv(MediationAds::kNoFillVariable);
  EXPECT_TRUE(AdNetwork::NoFill());
  EXPECT_FALSE(sdk().IsBannerShown());
  EXPECT_FALSE(ads->CoinRewardReady());
}

// [SECTION] Rewarded videos

TEST_F(AdsManagerTest, RewardedRequestWithNoVideoReadyNeverCallsBack) {
  Place(Settings(AdFill::Delayed));  // the first video is ready after 1.0 s
  EXPECT_FALSE(ads->CoinRewardReady());
  ads->ShowSkipRewardAds(Watcher("skip"));
  engine().StepSeconds(1.05);
  EXPECT_EQ(sdk().rewardedVideosShown(), 0);

  // The request was not remembered: a later reward goes to nobody.
  ASSERT_TRUE(ads->CoinRewardReady());
  RewardReportedBySdk();
  EXPECT_EQ(sdk().rewardedVideosShown(), 1);
  EXPECT_EQ(rewards.Joined(), "");
}

TEST_F(AdsManagerTest, NewerRequestReplacesTheCallbackWhichOutlivesItsReward) {
  Place(Settings(AdFill::Always));
  ads->ShowSkipRewardAds(Watcher("first"));
  ASSERT_EQ(sdk().showing(), AdShowing::RewardedVideo);
  sdk().CloseAd();  // closed early: no reward
  Step();
  ads->ShowSkipRewardAds(Watcher("second"));
  sdk().WatchRewardedVideoToEnd();
  EXPECT_EQ(rewards.Joined(), "");  // delivered from the frame loop
  Step();
  EXPECT_EQ(rewards.Joined(), "second(Skip,1)");

  RewardReportedBySdk();  // not cleared after the reward
  EXPECT_EQ(rewards.Joined(), "second(Skip,1),second(Coin,50)");
}

TEST_F(AdsManagerTest, EachRequestShowsItsPlacement) {
  Place(Settings(AdFill::Always));
  ASSERT_TRUE(ads->CoinRewardReady());
  ads->ShowCoinRewardAds(Watcher("coins"));
  sdk().WatchRewardedVideoToEnd();
  Step();
  ads->ShowSkipRewardAds(Watcher("skip"));
  sdk().WatchRewardedVideoToEnd();
  Step();
  ads->ShowMoreGiftRewardAds(Watcher("gift"));  // a placement the SDK does not know
  sdk().WatchRewardedVideoToEnd();
  Step();
  EXPECT_EQ(rewards.Joined(), "coins(Coin,50),skip(Skip,1),gift(,0)");
}

TEST_F(AdsManagerTest, CoinRewardAmountIsZeroForAnUnknownPlacement) {
  Place(Settings(AdFill::Always, /*knowsCoinPlacement=*/false));
  EXPECT_EQ(ads->GetCoinRewardAmount(), 0);
  sdk().SetSettings(Settings(AdFill::Always));
  EXPECT_EQ(ads->GetCoinRewardAmount(), 50);
}

// [SECTION] Interstitials

TEST_F(AdsManagerTest, InterstitialShowsOnlyWhenLoadedAndReloadsOnlyAfterClosing) {
  Place(Settings(AdFill::Delayed));
  ads->ShowInterstitial();  // still loading: nothing, and no new load
  EXPECT_EQ(sdk().interstitialsShown(), 0);
  EXPECT_EQ(sdk().interstitialLoadRequests(), 1);

  engine().StepSeconds(1.05);
  ads->ShowInterstitial();
  EXPECT_EQ(sdk().interstitialsShown(), 1);
  ads->ShowInterstitial();  // one at a time
  EXPECT_EQ(sdk().interstitialsShown(), 1);
  engine().StepSeconds(5.0);
  EXPECT_EQ(sdk().interstitialLoadRequests(), 1);  // open: no load yet

  sdk().CloseAd();
  Step();
  EXPECT_EQ(sdk().interstitialLoadRequests(), 2);
  ads->ShowInterstitial();  // the new one is not ready yet
  EXPECT_EQ(sdk().interstitialsShown(), 1);
  engine().StepSeconds(1.05);
  ads->ShowInterstitial();
  EXPECT_EQ(sdk().interstitialsShown(), 2);
}

TEST_F(AdsManagerTest, DestroyBannerRemovesIt) {
  Place(Settings(AdFill::Always));
  ads->DestroyBanner();
  EXPECT_FALSE(sdk().IsBannerShown());
}

}  // namespace
