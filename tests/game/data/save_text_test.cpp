/*
 * Checks that records survive being written as save text and read back, and that broken text is
 * refused with a message naming the place. KnownRecord feeds three of the tests: one compares the
 * output of WriteSaveText character by character, one passes it on to ReadSaveText, and one cuts
 * it short to make malformed input. The reader's second argument is a label that starts its error
 * messages. Its result has to be asked Ok() before Value() or Error() is used, so the tests assert
 * on Ok() first.
 */
#include "game/data/save_text.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Tobrenn::Halvick {
namespace {

// An absent code, an empty list, a negative number and every escaped character.
PlayerDataWraper KnownRecord() {
  // currentCube is left unset on purpose, so the layout test sees null for it, while cubeUnlocked
  // is set to an empty list, which is written as brackets and not as null.
  PlayerDataWraper r;
  r.coin = 1250;
  r.currentLevel = 7;
  r.maxLevel = 9;
  r.currentCharacter = "aaaaaa";
  // The second code holds a quote, a backslash, a slash and five control characters. The writer
  // escapes the slash too, although JSON would allow it bare.
  r.characterUnlocked = std::vector<std::string>{"aaaaaa", "q\"\\/\b\f\n\r\t"};
  r.cubeUnlocked = std::vector<std::string>{};
  r.lastGiftBoxIndex = -6;
  return r;
}

TEST(SaveText, WritesTheExactLayout) {
  // Spacing counts here: tabs for depth, a space on both sides of each colon, list elements on one
  // line joined by a bare comma. An empty list still gets its own line of four tabs, and no
  // newline follows the last brace.
  const std::string expected =
      "{\n"
      "\t\"data\" : {\n"
      "\t\t\"__type\" : \"Tobrenn.Halvick.PlayerDataWraper,Halvick\",\n"
      "\t\t\"value\" : {\n"
      "\t\t\t\"coin\" : 1250,\n"
      "\t\t\t\"currentLevel\" : 7,\n"
      "\t\t\t\"maxLevel\" : 9,\n"
      "\t\t\t\"currentCharacter\" : \"aaaaaa\",\n"
      "\t\t\t\"currentCube\" : null,\n"
      "\t\t\t\"characterUnlocked\" : [\n"
      "\t\t\t\t\"aaaaaa\",\"q\\\"\\\\\\/\\b\\f\\n\\r\\t\"\n"
      "\t\t\t],\n"
      "\t\t\t\"cubeUnlocked\" : [\n"
      "\t\t\t\t\n"
      "\t\t\t],\n"
      "\t\t\t\"lastGiftBoxIndex\" : -6\n"
      "\t\t}\n"
      "\t}\n"
      "}";
  // The second argument ends up after the comma in "__type"; the next test passes "Mod" and
  // expects it in the same spot.
  EXPECT_EQ(WriteSaveText(KnownRecord(), "Halvick"), expected);
}

TEST(SaveText, WritesTheAllZeroRecordWithNulls) {
  const std::string expected =
      "{\n"
      "\t\"data\" : {\n"
      "\t\t\"__type\" : \"Tobrenn.Halvick.PlayerDataWraper,Mod\",\n"
      "\t\t\"value\" : {\n"
      "\t\t\t\"coin\" : 0,\n"
      "\t\t\t\"currentLevel\" : 0,\n"
      "\t\t\t\"maxLevel\" : 0,\n"
      "\t\t\t\"currentCharacter\" : null,\n"
      "\t\t\t\"currentCube\" : null,\n"
      "\t\t\t\"characterUnlocked\" : null,\n"
      "\t\t\t\"cubeUnlocked\" : null,\n"
      "\t\t\t\"lastGiftBoxIndex\" : 0\n"
      "\t\t}\n"
      "\t}\n"
      "}";
  EXPECT_EQ(WriteSaveText(PlayerDataWraper{}, "Mod"), expected);
}

TEST(SaveText, RoundTripsEveryKindOfValue) {
  PlayerDataWraper extremes;
  extremes.coin = INT32_MIN;
  extremes.currentLevel = INT32_MAX;
  extremes.currentCube = "";
  // The explicit length 7 is needed because the text has a NUL as its fourth byte, where a plain
  // literal would end. The last element mixes two-byte and three-byte UTF-8 sequences.
  extremes.cubeUnlocked = std::vector<std::string>{"", std::string("nul\0x\x01\x1f", 7), "\xc3\xa9t\xc3\xa9 \xe2\x82\xac"};
  for (const PlayerDataWraper& record : {KnownRecord(), PlayerDataWraper{}, extremes}) {
    auto read = ReadSaveText(WriteSaveText(record, "Halvick"), "data.dat");
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_EQ(read.Value(), record);
  }
}

// "__type" follows "value" here and its part after the comma is "X", so neither the order nor that
// suffix may matter to the reader. The unknown key "other" is skipped.
TEST(SaveText, ReadsAnyWhitespaceAndKeyOrderAndLeavesMissingFieldsZero) {
  auto read = ReadSaveText(
      " \r\n{\"other\":[1,2],\"data\":{\"value\":{\"lastGiftBoxIndex\":12,\"coin\" :\r\n -4 ,"
      "\"cubeUnlocked\":[ \"b\" , \"c\" ],\"currentCube\":\"b\"},\"__type\":\"Tobrenn.Halvick.PlayerDataWraper,X\"}}\n",
      "data.dat");
  ASSERT_TRUE(read.Ok()) << read.Error();
  PlayerDataWraper expected;
  expected.coin = -4;
  expected.currentCube = "b";
  expected.cubeUnlocked = std::vector<std::string>{"b", "c"};
  expected.lastGiftBoxIndex = 12;
  EXPECT_EQ(read.Value(), expected);
}

// Absence of "data" is a success, whereas "data" without "value" is an error in the malformed
// cases below.
TEST(SaveText, TextWithoutTheRecordKeyGivesTheAllZeroRecord) {
  auto read = ReadSaveText("{\"settings\" : {}}", "data.dat");
  ASSERT_TRUE(read.Ok()) << read.Error();
  EXPECT_EQ(read.Value(), PlayerDataWraper{});
}

TEST(SaveText, MalformedTextFailsSayingWhatAndWhere) {
  struct Case {
    const char* name;
    std::string text;
    const char* fragment;
  };
  // Leaves three objects open, so each case built on it closes with three braces.
  const std::string head = "{\"data\":{\"__type\":\"Tobrenn.Halvick.PlayerDataWraper,Halvick\",\"value\":{";
  const Case cases[] = {
      {"empty", "", "saves/data.dat: line 1, column 1: "},
      {"truncated", WriteSaveText(KnownRecord(), "Halvick").substr(0, 150), "saves/data.dat: line 8, column 6: "},
      {"trailing garbage", "{} x", "saves/data.dat: line 1, column 4: "},
      {"invalid utf-8", head + "\"currentCube\":\"\xff\"}}}", "saves/data.dat: line 1, column 86: "},
      {"top level array", "[]", "saves/data.dat: expected an object, found an array"},
      {"record not an object", "{\"data\":5}", "saves/data.dat: /data: expected an object, found an integer"},
      {"no value", "{\"data\":{}}", "saves/data.dat: /data/value: missing"},
      {"wrong type tag", "{\"data\":{\"__type\":\"Tobrenn.Halvick.GameSetting,Halvick\",\"value\":{}}}",
       "saves/data.dat: /data/__type: expected type Tobrenn.Halvick.PlayerDataWraper"},
      {"coin as text", head + "\"coin\":\"12\"}}}", "saves/data.dat: /data/value/coin: expected a 32-bit integer, found a string"},
      {"fractional level", head + "\"currentLevel\":1.5}}}", "/data/value/currentLevel: expected a 32-bit integer"},
      {"level too large", head + "\"maxLevel\":2147483648}}}", "/data/value/maxLevel: expected a 32-bit integer"},
      {"code as number", head + "\"currentCharacter\":3}}}", "/data/value/currentCharacter: expected a string or null"},
      {"list as text", head + "\"cubeUnlocked\":\"a\"}}}", "/data/value/cubeUnlocked: expected an array"},
      {"list element null", head + "\"characterUnlocked\":[\"a\",null]}}}",
       "saves/data.dat: /data/value/characterUnlocked/1: expected a string, found null"},
  };
  for (const Case& c : cases) {
    auto read = ReadSaveText(c.text, "saves/data.dat");
    ASSERT_FALSE(read.Ok()) << c.name;
    EXPECT_NE(read.Error().find(c.fragment), std::string::npos) << c.name << ": " << read.Error();
  }
}

}  // namespace
}  // namespace Tobrenn::Halvick
