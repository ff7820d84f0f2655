// The remote configuration document: what it may hold, and the clear error
// that refuses it whole.
#include "game/data/remote_config_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only "ver_android" sets the version here, and a missing key keeps its default: "0.1" for the
// version, true for the banner.
TEST(RemoteConfigReader, ReadsTheKeysItKnowsAndIgnoresOthers) {
  struct Case {
    const char* text;
    const char* version;
    bool banner;
  };
  const Case cases[] = {
      {R"({"ver_android": "1.4.0", "ver_ios": "1.3", "ad_banner_show": false})", "1.4.0", false},
      {R"({"ver_android": "2.0", "new_key": [1, 2]})", "2.0", true},
      {R"({})", "0.1", true},                                  // nothing given: the defaults
      {R"({"ver_android": "", "ad_banner_show": true})", "0.1", true},  // an empty version is the default
      {R"({"ver_ios": "9.9"})", "0.1", true},                  // another platform's version
  };
  for (const Case& c : cases) {
    RemoteConfigRead read = ReadRemoteConfig(c.text, "config.json");
    // ASSERT, since the lines below dereference value, which is empty when the document is
    // refused.
    ASSERT_TRUE(read.value) << c.text << ": " << read.error;
    EXPECT_EQ(read.value->Version(), c.version) << c.text;
    EXPECT_EQ(read.value->AdBannerShow(), c.banner) << c.text;
  }
}

TEST(RemoteConfigReader, BadDocumentsAreRefusedNamingThePlace) {
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {R"({"ver_android": 2})", "config.json: /ver_android: expected a version string, found an integer"},
      {R"({"ver_ios": null})", "config.json: /ver_ios: expected a version string, found null"},
      {R"({"ad_banner_show": "false"})", "config.json: /ad_banner_show: expected true or false, found a string"},
      {"{\"ver_android\": \"1.0\",\n  oops}", "config.json: line 2, column 3: syntax error"},
      {"<html>busy</html>", "config.json: line 1, column 1: syntax error"},
      {R"(["ver_android", "2.0"])", "config.json: expected an object"},
      {"", "config.json: line 1, column 1: syntax error"},
      {R"({"ver_android": "1.0\u0007"})", "config.json: /ver_android: the version string holds a control character"},
      {"{\"ver_android\": \"" + std::string(100, '9') + "\"}", "config.json: /ver_android: the version string is longer"},
      {std::string(kMaxRemoteConfigBytes + 1, ' '), "config.json: the document is 65537 bytes, more than the 65536"},
  };
  for (const Case& c : cases) {
    RemoteConfigRead read = ReadRemoteConfig(c.text, "config.json");
    EXPECT_FALSE(read.value) << c.text.substr(0, 60);
    // rfind from position 0 can match only at the start, so the message must begin with the
    // expected text and may go on after it.
    EXPECT_EQ(read.error.rfind(c.error, 0), 0u) << c.text.substr(0, 60) << " gave: " << read.error;
  }
}

}  // namespace
