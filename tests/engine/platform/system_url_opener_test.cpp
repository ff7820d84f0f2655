#include "engine/platform/system_url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// A stand-in "xdg-open" first on PATH that writes down the arguments it got.
class FakeHandler {
 public:
  FakeHandler() {
    const std::string script = (dir_.Path() / "xdg-open").string();
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << Path("args.tmp") << "\" && mv \""
                          << Path("args.tmp") << "\" \"" << Path("args") << "\"\n";
    ::chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    previousPath_ = path != nullptr ? path : "/usr/bin:/bin";
    ::setenv("PATH", (dir_.Path().string() + ":" + previousPath_).c_str(), 1);
  }
  ~FakeHandler() { ::setenv("PATH", previousPath_.c_str(), 1); }

  std::string Path(const char* name) const { return (dir_.Path() / name).string(); }

  // The handler runs on its own: its record is waited for, a few seconds at most.
  std::string Arguments() const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      std::ifstream in(Path("args"));
      if (in) {
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(the handler did not run)";
  }

 private:
  halvick::test::TempDir dir_;
  std::string previousPath_;
};

TEST(SystemUrlOpener, TheAddressReachesTheHandlerAsOneUninterpretedArgument) {
  FakeHandler handler;
  // A shell would split this and run the substitution and the second command.
  const std::string url = "https://example.org/a b?c=$(touch " + handler.Path("y") + ");touch " + handler.Path("z");
  ASSERT_TRUE(OpenUrlWithSystemHandler(url));
  EXPECT_EQ(handler.Arguments(), "1\n" + url + "\n");
  EXPECT_FALSE(std::ifstream(handler.Path("y")));
  EXPECT_FALSE(std::ifstream(handler.Path("z")));
}

}  // namespace
}  // namespace engine
