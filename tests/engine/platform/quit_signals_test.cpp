#include "engine/platform/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace engine {
namespace {

// The handler records the signal instead of ending the process, and Remove
// gives back the handler that was there before.
TEST(QuitSignals, TermAndIntAreRecordedNotFatal) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    QuitSignals::Install();
    EXPECT_EQ(QuitSignals::Received(), 0);
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_EQ(QuitSignals::Received(), signal);
    QuitSignals::Remove();
  }
  EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), SIG_DFL);
}

}  // namespace
}  // namespace engine
