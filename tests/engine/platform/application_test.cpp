/*
 * Checks which addresses are passed on for opening and which folders the application uses for data
 * and settings. Addresses end up in a recorder, so each verdict can be compared with what was
 * really passed on and logged. The folder tests configure an identity first, then point the
 * environment into a temporary directory and ask for the paths.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/platform_doubles.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // The old value is copied into a string because the pointer from getenv may not survive the
  // setenv below. A null value unsets the variable for the object's life.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // An empty optional means the variable was not set before, so it is removed again rather than
  // left as an empty string.
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The identity configured goes with the test's engine.
class ApplicationTest : public testing_support::EngineTest {};

TEST_F(ApplicationTest, OpenUrlPassesOnlyWebAndStoreAddresses) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme is matched without regard to case, must start the text and needs something after
  // its "://". A space or line break refuses the address wherever it stands.
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"market://details?id=com.example.app", true},
      {"HTTPS://Example.org", true},
      {"https://", false},
      {"market:details?id=x", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"xhttps://example.org", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    halvick::test::UrlRecorder recorder;
    LogCapture log;
    EXPECT_EQ(Application::OpenURL(c.url), c.opened);
    if (c.opened) {
      ASSERT_EQ(recorder.Opened().size(), 1u);
      EXPECT_EQ(recorder.Opened()[0], c.url);
      EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    } else {
      EXPECT_TRUE(recorder.Opened().empty());
      EXPECT_EQ(log.Count(LogLevel::Warning, "refused"), 1);
    }
  }
}

TEST_F(ApplicationTest, DataDirectoryOverridesBothFoldersAndIsCreated) {
  halvick::test::TempDir dir;
  std::filesystem::path data = dir.Path() / "custom" / "data";
  // The given path is used as it is, without "example" appended. Neither "custom" nor "data"
  // exists yet, so the missing parent has to be created as well.
  Application::Configure({"com.example.app", "1.2", "example", data});
  EXPECT_EQ(Application::PersistentDataPath(), data);
  EXPECT_TRUE(std::filesystem::is_directory(data));
  EXPECT_EQ(Application::ConfigDirectory(), data);
}

TEST_F(ApplicationTest, FoldersFollowXdgHomesWithTheAppFolder) {
  halvick::test::TempDir dir;
  ScopedEnv home("HOME", dir.Path().c_str());
  // Configured once, before the variables are set and changed: the expectations below hold only if
  // the paths follow the environment at the time of asking.
  Application::Configure({"com.example.app", "1.2", "example", {}});
  {
    ScopedEnv data("XDG_DATA_HOME", (dir.Path() / "data").c_str());
    ScopedEnv config("XDG_CONFIG_HOME", (dir.Path() / "config").c_str());
    EXPECT_EQ(Application::PersistentDataPath(), dir.Path() / "data" / "example");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "data" / "example"));
    EXPECT_EQ(Application::ConfigDirectory(), dir.Path() / "config" / "example");
  }
  // Unset or relative values fall back to the home folder.
  ScopedEnv data("XDG_DATA_HOME", "relative/data");
  ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(Application::PersistentDataPath(), dir.Path() / ".local/share/example");
  EXPECT_EQ(Application::ConfigDirectory(), dir.Path() / ".config/example");

  // With no folder name given, the application identifier names the folder.
  Application::Configure({"com.example.app", "1.2", "", {}});
  EXPECT_EQ(Application::ConfigDirectory(), dir.Path() / ".config/com.example.app");
}

}  // namespace
}  // namespace engine
