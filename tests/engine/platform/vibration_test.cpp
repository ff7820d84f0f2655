#include "engine/platform/vibration.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/platform_doubles.h"

namespace engine {
namespace {

TEST(Vibration, SelectedBackendGetsPositiveDurationsOnly) {
  {
    halvick::test::VibrationRecorder recorder;
    EXPECT_TRUE(Vibration::CanVibrate());
    Vibration::Vibrate(100);
    Vibration::Vibrate(0);
    Vibration::Vibrate(-5);
    Vibration::Vibrate(30);
    EXPECT_EQ(recorder.Calls(), (std::vector<int>{100, 30}));
  }
  // Back on the desktop backend: no device, one note in the log.
  LogCapture log;
  EXPECT_FALSE(Vibration::CanVibrate());
  Vibration::Vibrate(100);
  Vibration::Vibrate(100);
  EXPECT_EQ(log.Count(LogLevel::Info, "Vibration"), 1);
}

}  // namespace
}  // namespace engine
