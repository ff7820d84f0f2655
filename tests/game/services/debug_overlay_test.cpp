// The debug overlays: the frame time smoothed over about ten frames and its
// label, the message label, both in the top-left layout; reachability and the
// direct store link.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/immediate_gui.h"
#include "game/services/fps_display.h"
#include "game/services/message_logger.h"
#include "game/services/ultility.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/platform_doubles.h"

namespace {

using DebugOverlay = testing_support::EngineTest;

// Creates the component on a bare object, lets frames run and reads back the label drawn in the
// last one. The expected values rest on the fixture stepping frames of 1/60 s.
TEST_F(DebugOverlay, FrameTimeIsSmoothedAndDrawnAtTheTop) {
  auto* fps = engine::GameObject::Create("FPS")->AddComponent<FPSDisplay>();
  Step();
  EXPECT_NEAR(fps->deltaTime, 0.1f / 60.0f, 1e-6f);  // one tenth of the way from 0
  // Each frame closes a tenth of the remaining gap, so after 201 frames only about 0.9^201 of it
  // is left, far below the tolerance.
  Step(200);
  EXPECT_NEAR(fps->deltaTime, 1.0f / 60.0f, 1e-5f);
  ASSERT_EQ(engine::ImmediateGui::LabelCount(), 1u);
  const engine::GuiLabel& label = engine::ImmediateGui::GetLabel(0);
  EXPECT_EQ(label.text, "16.7 ms (60 fps)");
  EXPECT_EQ(label.rect, glm::vec4(0.0f, 0.0f, static_cast<float>(engine::Screen::width()), 400.0f));
  EXPECT_EQ(label.fontSize, engine::Screen::height() * 3 / 100);
  // Format takes seconds: 0.0333 s is 33.3 ms, and 1 / 0.0333 = 30.03 is shown as 30 fps.
  EXPECT_EQ(FPSDisplay::Format(0.0333f), "33.3 ms (30 fps)");
}

TEST_F(DebugOverlay, MessageLoggerDrawsItsLastMessage) {
  MessageLogger* logger = MessageLogger::Instance();
  logger->Message("first");
  logger->Message("second");
  // Both messages arrive before this frame, so a single label holding "second" shows that a newer
  // message replaces the older one instead of adding a line.
  Step();
  ASSERT_EQ(engine::ImmediateGui::LabelCount(), 1u);
  EXPECT_EQ(engine::ImmediateGui::GetLabel(0).text, "second");
}

TEST_F(DebugOverlay, ReachabilityAndTheMarketLink) {
  // The identifier set here is what ends the market address checked below.
  engine::Application::Configure({"com.x.game", "1.0", "", {}});
  halvick::test::ReachabilityStub reach(engine::NetworkReachability::NotReachable);
  EXPECT_FALSE(Ultility::InternetConnected());
  reach.Set(engine::NetworkReachability::ViaCarrierDataNetwork);
  EXPECT_TRUE(Ultility::InternetConnected());
  reach.Set(engine::NetworkReachability::ViaLocalAreaNetwork);
  EXPECT_TRUE(Ultility::InternetConnected());
  {
    halvick::test::UrlRecorder urls;
    Ultility::ShowOnMarket();
    ASSERT_EQ(urls.Opened().size(), 1u);
    EXPECT_EQ(urls.Opened()[0], "market://details?id=com.x.game");
  }
}

}  // namespace
