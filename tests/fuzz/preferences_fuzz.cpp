// Fuzz target of the preferences reader: arbitrary bytes as the preference
// file. Whatever the input, reading returns (no exception, no crash), and the
// values it kept survive a write and a second read unchanged and clean.
#include "engine/prefs/preference_text.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void Require(bool condition, const char* what) { fuzz::Require(condition, "preferences_fuzz", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::PreferenceText read = engine::ReadPreferenceText(fuzz::Text(data, size));
  for (const auto& problem : read.keyProblems) Require(problem.starts_with('/'), "a key's problem names no pointer");
  if (!read.fileProblem.empty()) {
    Require(read.values.empty(), "a file refused as a whole still gave values");
    return 0;
  }
  engine::PreferenceText again = engine::ReadPreferenceText(engine::WritePreferenceText(read.values));
  Require(again.Clean(), "written preferences do not read back cleanly");
  Require(again.values == read.values, "preferences changed in a write and read");
  return 0;
}
