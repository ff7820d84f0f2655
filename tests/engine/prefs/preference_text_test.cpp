// The preferences' text is written by hand: it must be what the JSON library
// writes for the same values, faulty UTF-8 in a key included, so that files
// read back the same.
#include "engine/prefs/preference_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

std::string LibraryText(const PreferenceValues& values) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : values) object[key] = value;
  return object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

TEST(PreferenceText, WritesWhatTheJsonLibraryWrites) {
  const struct {
    const char* name;
    std::string key;
  } cases[] = {
      {"plain", "sfx"},
      {"quote and backslash", "a\"b\\c"},
      {"control characters", std::string("\b\f\n\r\t\x01\x1f\x7f", 8)},
      {"zero byte", std::string("a\0b", 3)},
      {"valid multibyte", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"lone continuation", "a\x80z"},
      {"lead without its continuation", "\xc3z"},
      {"cut short at the end", "z\xe2\x82"},
      {"overlong", "\xe0\x80\x80\xc0\xaf"},
      {"surrogate", "\xed\xa0\x80"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80\xf5"},
      {"bytes never used", "\xfe\xff"},
  };
  for (const auto& c : cases) {
    const PreferenceValues values{{c.key, -7}, {"high", INT_MAX}, {"low", INT_MIN}};
    EXPECT_EQ(WritePreferenceText(values), LibraryText(values)) << c.name;
  }
  EXPECT_EQ(WritePreferenceText({}), LibraryText({}));

  // Keys of random bytes, mostly from the ranges where UTF-8 goes wrong.
  std::mt19937 random(17);
  const unsigned char alphabet[] = {'a', '"', '\\', 0x00, 0x1f, 0x7f, 0x80, 0x9f, 0xa0, 0xbf, 0xc0, 0xc2,
                                    0xdf, 0xe0, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff};
  for (int round = 0; round < 2000; ++round) {
    std::string key;
    const int length = static_cast<int>(random() % 8);
    for (int i = 0; i < length; ++i) key += static_cast<char>(alphabet[random() % sizeof(alphabet)]);
    const PreferenceValues values{{key, round}};
    ASSERT_EQ(WritePreferenceText(values), LibraryText(values)) << "round " << round;
  }
}

TEST(PreferenceText, WritingIntoABufferReplacesWhatItHeld) {
  std::string buffer = "old text that is longer than the new one";
  WritePreferenceText(PreferenceValues{{"k", 1}}, buffer);
  EXPECT_EQ(buffer, "{\n  \"k\": 1\n}\n");
}

}  // namespace
}  // namespace engine
