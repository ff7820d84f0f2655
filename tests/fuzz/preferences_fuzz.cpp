// Fuzz target of the preferences reader: arbitrary bytes as the preference
// file. Whatever the input, reading returns (no exception, no crash), and the
// values it kept survive a write and a second read unchanged and clean.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/prefs/preference_text.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "preferences_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::PreferenceText read = engine::ReadPreferenceText(text);
  if (!read.fileProblem.empty()) {
    Require(read.values.empty(), "a file refused as a whole still gave values");
    return 0;
  }
  engine::PreferenceText again = engine::ReadPreferenceText(engine::WritePreferenceText(read.values));
  Require(again.Clean(), "written preferences do not read back cleanly");
  Require(again.values == read.values, "preferences changed in a write and read");
  return 0;
}
