// Fuzz target of the save-file reader: arbitrary bytes as save text, as an
// encrypted file, and as the plain text inside a well-formed encrypted file.
// Whatever the input, reading returns a result; what reads back must survive
// a write and a second read unchanged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "game/data/save_cipher.h"
#include "game/data/save_text.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace Tobrenn::Halvick;

constexpr std::string_view kPhrase = "fuzz-phrase-1";
// Fixed so that a failing input reproduces.
constexpr std::array<unsigned char, kSaveIvSize> kIv = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};

void Require(bool condition, const char* what) { fuzz::Require(condition, "save_file_fuzz", what); }

void CheckText(std::string_view text) {
  auto record = ReadSaveText(text, "data.dat");
  if (!record) {
    fuzz::RequireNamesFile(record.Error(), "data.dat", "save_file_fuzz");
    return;
  }
  auto again = ReadSaveText(WriteSaveText(record.Value(), "Halvick"), "data.dat");
  Require(again.Ok(), "a record read from text does not read back after writing");
  Require(again.Value() == record.Value(), "a record changed in a write and read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::span<const unsigned char> bytes(data, size);

  CheckText(text);

  auto plain = DecryptSaveText(bytes, kPhrase);
  if (plain) CheckText(plain.Value());

  auto file = EncryptSaveText(text, kPhrase, kIv);
  Require(file.Ok(), "encryption failed");
  auto back = DecryptSaveText(file.Value(), kPhrase);
  Require(back.Ok() && back.Value() == text, "encryption does not decrypt to its text");
  return 0;
}
