/*
 * Encrypts save text under a phrase and decrypts it again, checking the bytes against a reference
 * made with another program, then the round trip, then the refusals. The encrypted file starts
 * with its initialisation vector, so decryption needs just the file and the phrase. Passing a
 * vector makes the output repeatable; leaving it out draws a new one per call. Failures come back
 * as a result with an error text, so Ok() is tested before Value() or Error() is used.
 */
#include "game/data/save_cipher.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace Tobrenn::Halvick {
namespace {

constexpr std::string_view kPhrase = "Abc#123/xyz!q";
// Counts up from 0, so the vector is easy to spot at the front of the expected bytes.
constexpr std::array<unsigned char, kSaveIvSize> kIv = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

TEST(SaveCipher, MatchesAnIndependentAesPbkdf2Encryption) {
  // Reference from the openssl command line: key = `openssl kdf -keylen 16 -kdfopt digest:SHA1
  // -kdfopt pass:<phrase> -kdfopt hexsalt:<iv> -kdfopt iter:100 PBKDF2`, then `openssl enc -aes-128-cbc`.
  const SaveBytes expected = {0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,
                              12,   13,   14,   15,   0x2c, 0xb7, 0x88, 0x70, 0xff, 0x33, 0xa0, 0x89,
                              0xe3, 0xd2, 0x07, 0x70, 0x89, 0xfa, 0xff, 0xfb};
  // The 11 bytes of text pad to one 16-byte block, which with the vector in front makes the 32
  // bytes expected.
  auto file = EncryptSaveText("{\"data\":{}}", kPhrase, kIv);
  ASSERT_TRUE(file.Ok()) << file.Error();
  EXPECT_EQ(file.Value(), expected);
  auto text = DecryptSaveText(expected, kPhrase);
  ASSERT_TRUE(text.Ok()) << text.Error();
  EXPECT_EQ(text.Value(), "{\"data\":{}}");
}

TEST(SaveCipher, EachEncryptionTakesAFreshIv) {
  const std::string text(100, 'x');
  auto a = EncryptSaveText(text, kPhrase);
  auto b = EncryptSaveText(text, kPhrase);
  ASSERT_TRUE(a.Ok() && b.Ok());
  EXPECT_EQ(a.Value().size(), kSaveIvSize + 112);  // 100 bytes pad to 7 blocks
  // Compares the vectors alone, the first kSaveIvSize bytes, since they are what must differ
  // between two saves of the same text.
  EXPECT_NE(SaveBytes(a.Value().begin(), a.Value().begin() + kSaveIvSize),
            SaveBytes(b.Value().begin(), b.Value().begin() + kSaveIvSize));
  EXPECT_EQ(DecryptSaveText(a.Value(), kPhrase).Value(), text);
  EXPECT_EQ(DecryptSaveText(b.Value(), kPhrase).Value(), text);
}

TEST(SaveCipher, BadFilesFailCleanly) {
  // Fixed IV, so that the wrong phrase fails its padding check in every run.
  const SaveBytes good = EncryptSaveText(std::string(40, 'y'), kPhrase, kIv).Value();
  SaveBytes garbage(64);
  // A fixed pattern, wrapped to a byte by the cast, so the padding check gives the same answer in
  // every run.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<unsigned char>(i * 37 + 11);
  struct Case {
    const char* name;
    SaveBytes file;
    std::string_view phrase;
    const char* fragment;
  };
  // The good file is 64 bytes: the vector and 40 characters padded to 48. Cutting one byte breaks
  // the block length. Cutting a whole block keeps the length valid, but the text then ends in 'y'
  // (121), which is no padding count from 1 to 16.
  const Case cases[] = {
      {"empty", {}, kPhrase, "0 bytes is too short"},
      {"iv only", SaveBytes(good.begin(), good.begin() + 16), kPhrase, "too short"},
      {"truncated", SaveBytes(good.begin(), good.end() - 1), kPhrase, "truncated"},
      {"last block lost", SaveBytes(good.begin(), good.end() - 16), kPhrase, "bad padding"},
      {"wrong phrase", good, "Abc#123/xyz!r", "bad padding"},
      {"garbage", garbage, kPhrase, "bad padding"},
  };
  for (const Case& c : cases) {
    auto text = DecryptSaveText(c.file, c.phrase);
    ASSERT_FALSE(text.Ok()) << c.name;
    EXPECT_NE(text.Error().find(c.fragment), std::string::npos) << c.name << ": " << text.Error();
  }
}

}  // namespace
}  // namespace Tobrenn::Halvick
