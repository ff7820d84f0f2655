// The remote configuration as the shipped game fetches it at start-up, from a
// real HTTP server on 127.0.0.1 or a file: a newer version offers the update
// and its button opens the store page, an equal one offers nothing, a server
// that never answers leaves the defaults while the frames go on, and a
// malformed document is logged. The banner follows "ad_banner_show".
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/core/log.h"
#include "engine/scene/scene_queries.h"
#include "engine/ui/text.h"
#include "game/data/database_loader.h"
#include "game/services/dialog_manager.h"
#include "game/services/remote_config_loader.h"
#include "game/services/ui_info_popup.h"
#include "halvick/build_settings.h"
#include "tests/game/services/shipped_services_fixture.h"
#include "tests/support/local_http_server.h"

namespace {

using halvick::test::LocalHttpServer;
using Tobrenn::RateApp::UIInfoPopup;

using RemoteConfigFlow = halvick::test::ShippedServicesTest;

TEST_F(RemoteConfigFlow, ADefaultBuildFetchesNothing) {
  EXPECT_STREQ(halvick::build::kRemoteConfigUrl, "");
  StartShipped();
  EXPECT_EQ(engine::FindObjectOfType<RemoteConfigLoader>(true), nullptr);
  EXPECT_EQ(DatabaseLoader::Instance()->RemoteConfig().Version(), "0.1");
}

TEST_F(RemoteConfigFlow, ANewerPublishedVersionOffersTheUpdate) {
  LocalHttpServer server({200, R"({"ver_android": "1.1", "ad_banner_show": false})"});
  StartShipped(server.Url());
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_EQ(DatabaseLoader::Instance()->RemoteConfig().Version(), "1.1");
  UIInfoPopup* popup = engine::FindObjectOfType<UIInfoPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->title->text(), "Update available");
  EXPECT_EQ(popup->buttonText->text(), "Update");
  engine().StepSeconds(2.0);  // past the sample banner's fill
  EXPECT_FALSE(engine::AdNetwork::Current().IsBannerShown());  // turned off remotely

  Tap(popup->positiveButton.get());
  ASSERT_EQ(urls_.Opened().size(), 1u);
  EXPECT_EQ(urls_.Opened()[0], std::string(halvick::build::kStoreGooglePlayPrefix) + "com.test.halvick");
  EXPECT_EQ(engine::FindObjectOfType<UIInfoPopup>(), nullptr);
}

TEST_F(RemoteConfigFlow, AnEqualVersionFromAFileOffersNothing) {
  const auto file = data_.Path() / "remote.json";
  std::ofstream(file) << R"({"ver_android": "1.0_12", "ad_banner_show": true})";
  StartShipped(file.string());
  EXPECT_EQ(DatabaseLoader::Instance()->RemoteConfig().Version(), "1.0_12");
  EXPECT_EQ(engine::FindObjectOfType<UIInfoPopup>(), nullptr);
  engine().StepSeconds(2.0);
  EXPECT_TRUE(engine::AdNetwork::Current().IsBannerShown());
}

TEST_F(RemoteConfigFlow, ASilentServerLeavesTheDefaultsAndTheFramesGoOn) {
  engine::LogCapture log;
  LocalHttpServer server({200, "", true});
  const int frames = StartShipped(server.Url(), 300);
  // The loading scene kept running frames while the fetch waited (the load
  // itself takes 60: its first check is after one second).
  EXPECT_GT(frames, 61);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no answer within 300 ms; the defaults stay"), 1);
  EXPECT_EQ(DatabaseLoader::Instance()->RemoteConfig().Version(), "0.1");
  EXPECT_EQ(engine::FindObjectOfType<UIInfoPopup>(), nullptr);
}

TEST_F(RemoteConfigFlow, AMalformedDocumentIsLoggedAndTheDefaultsStay) {
  engine::LogCapture log;
  LocalHttpServer server({200, R"({"ver_android": 2.5})"});
  StartShipped(server.Url() + "?token=secret");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      server.Url() + ": /ver_android: expected a version string, found a number; the defaults stay"),
            1);
  EXPECT_FALSE(log.Contains("secret"));  // the query is not logged
  EXPECT_EQ(DatabaseLoader::Instance()->RemoteConfig().Version(), "0.1");
  EXPECT_EQ(engine::FindObjectOfType<UIInfoPopup>(), nullptr);
}

}  // namespace
